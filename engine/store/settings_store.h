#pragma once
// The player's settings store: 32-bit ints and texts by key, kept in one SQLite file.
//
// Reads and writes work on an in-memory copy and are visible at once. Save() commits every
// change since the last save in one transaction, so a group of writes followed by a save is
// all-or-nothing on disk: a crash loses at most the group being written.
//
// A key holds one value of one type. Writing the other type replaces it; reading it as the
// other type returns the default (and says so once in the log), the way an absent key reads.
//
// Not thread-safe: the game uses it from the main thread only.

#include "engine/time/calendar_clock.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace engine {

struct SettingsStoreDef {
    // The database file; "<path>.lock" beside it is held while the store is open.
    std::filesystem::path path;
    // Dates the name of a moved-aside bad file. Null: the system clock.
    const CalendarClock* clock = nullptr;
};

class SettingsStore;

struct SettingsStoreOpenResult {
    std::unique_ptr<SettingsStore> store;  // null on failure
    std::string error;                     // why, naming the path; empty on success
    // Set when the file was unreadable and was moved here; the store then starts empty.
    std::optional<std::filesystem::path> movedAside;

    explicit operator bool() const { return store != nullptr; }
};

class SettingsStore {
  public:
    // Opens or creates the store at def.path. Fails (with a message naming the path) when
    // another instance holds the store, the folder cannot be written or the disk fails.
    // A file that is not a readable store is never overwritten: it is renamed, with its -wal
    // and -shm companions, to "<path>.corrupt-<YYYYMMDD-HHMMSS>" (local time), one line in the
    // log says where, and the store starts on defaults.
    static SettingsStoreOpenResult Open(const SettingsStoreDef& def);
    static SettingsStoreOpenResult Open(const std::filesystem::path& path);
    // A store with no file: Save() only marks changes as saved. For tests and tools.
    static std::unique_ptr<SettingsStore> OpenInMemory();

    // Unsaved changes are dropped (with a warning): saving half a group of writes could leave
    // the profile inconsistent, and the game saves after every group anyway.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The int under `key`, or `defaultValue` when the key is absent or holds a text.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    // The text under `key`; empty when the key is absent or holds an int.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    // Whether the key holds a value of either type (an empty text counts).
    bool HasKey(std::string_view key) const;
    // Whether the key holds a text (false when absent or an int).
    bool HoldsText(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction and returns true once it is durable: it
    // then survives a kill of the process and a power cut. On failure (disk full, read-only
    // file, I/O error) the error is logged with the path, nothing is written, the changes stay
    // pending for the next Save() and the in-memory values are kept; returns false.
    // While a SaveGroup of this store lives, Save() writes nothing and returns true: the
    // group's end makes the one save, and a failure there is logged the same way.
    bool Save();

    // Crash-safety tests: the process is taken to die at the next Save() that has changes,
    // once they are durable (`afterWrite`) or before any of them is written. From then on no
    // Save() reaches the file, as nothing more runs after a kill -9: each one forgets its
    // changes and reports success, while the in-memory values go on changing.
    void KillAtNextSave(bool afterWrite);
    enum class Kill { None, Armed, Done };
    Kill KillState() const { return kill_; }

    // Number of keys changed (or deleted) since the last successful save.
    size_t PendingChanges() const { return pending_.size() + (pendingClearAll_ ? 1 : 0); }
    // The database file; empty for an in-memory store.
    const std::filesystem::path& Path() const { return path_; }

    using Value = std::variant<int32_t, std::string>;

  private:
    SettingsStore() = default;
    void MarkChanged(std::string_view key, std::optional<Value> value);
    bool WritePending();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    // Looked up by string_view without building a std::string on every read.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    // Changes since the last save: a value to write, or nullopt to delete.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingClearAll_ = false;
    Kill kill_ = Kill::None;
    bool killAfterWrite_ = false;
    int saveGroups_ = 0;
    bool saveAsked_ = false;
    mutable std::set<std::string, std::less<>> typeMismatchReported_;

    friend class SettingsStoreOpener;
    friend class SaveGroup;
};

// Makes the saves of one player-visible step a single write: writes spread over several
// holders (the coins of a win and the level it opens, each saved by its holder) reach the
// disk together or not at all. Groups nest; the outermost one saves once, when it ends, if a
// Save() was asked inside it.
class SaveGroup {
  public:
    explicit SaveGroup(SettingsStore& store) : store_(store) { ++store_.saveGroups_; }
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

  private:
    SettingsStore& store_;
};

}  // namespace engine
