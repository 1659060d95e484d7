// Opening the store: the single-instance lock, the health check of an existing file and
// moving a bad file aside so that it is never overwritten.

#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/time/date_time.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The one table of a store, as SQLite keeps its text in the schema.
constexpr const char* kSettingsTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kReadOnly = "the file is read-only, progress could not be saved";

enum class Outcome { Ok, BadFile, Failed };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

// These say the bytes on disk are not a store we can read; anything else (I/O error, full
// disk, out of memory) is a condition of the machine, and the file is left alone.
bool MeansBadFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_PERM;
}

Attempt Fail(sqlite3* db, int rc, bool fileExisted) {
    const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {fileExisted && MeansBadFile(rc) ? Outcome::BadFile : Outcome::Failed, reason};
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

std::string Stamp(const CalendarClock& clock) {
    const LocalTimeFields f = LocalFields(clock.Now());
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", f.year, f.month, f.day, f.hour, f.minute,
                       f.second);
}

bool AnyExists(const fs::path& base) {
    std::error_code ec;
    return fs::exists(base, ec) || fs::exists(WithSuffix(base, "-wal"), ec) ||
           fs::exists(WithSuffix(base, "-shm"), ec);
}

void RemoveIfEmpty(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        fs::remove(path, ec);
        if (ec) engine::log::Warning("removing {} failed: {}", path.string(), ec.message());
    }
}

}  // namespace

class SettingsStoreOpener {
  public:
    static SettingsStoreOpenResult Open(const SettingsStoreDef& def);

  private:
    static std::string Lock(SettingsStore& store);
    static Attempt OpenDatabase(SettingsStore& store);
    static Attempt Load(SettingsStore& store, bool fileExisted);
    static Attempt CheckSchema(sqlite3* db, bool fileExisted, bool* hasTable);
    static bool ReadRow(SettingsStore& store, sqlite3_stmt* stmt, std::set<std::string>& seen);
    static std::string MoveAside(const fs::path& path, const CalendarClock& clock, fs::path* to);
};

SettingsStoreOpenResult SettingsStore::Open(const SettingsStoreDef& def) {
    return SettingsStoreOpener::Open(def);
}

SettingsStoreOpenResult SettingsStoreOpener::Open(const SettingsStoreDef& def) {
    SettingsStoreOpenResult result;
    if (def.path.empty()) {
        result.error = "settings store: no path given";
        return result;
    }
    std::error_code ec;
    if (fs::is_directory(def.path, ec)) {
        result.error = fmt::format("settings store {} is a directory", def.path.string());
        return result;
    }

    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->path_ = def.path;
    // Lock before looking at the file: a file in use by another instance must not be judged
    // (or moved) by this one.
    if (std::string error = Lock(*store); !error.empty()) {
        result.error = std::move(error);
        return result;
    }

    const bool walExisted = fs::exists(WithSuffix(def.path, "-wal"), ec);
    const bool shmExisted = fs::exists(WithSuffix(def.path, "-shm"), ec);
    Attempt attempt = OpenDatabase(*store);
    if (attempt.outcome == Outcome::BadFile) {
        sqlite3_close_v2(store->db_);
        store->db_ = nullptr;
        // Reading a file marked for write-ahead logging makes an empty log beside it: that one
        // is ours, not part of what the player had, so it does not go aside with the file.
        if (!walExisted) RemoveIfEmpty(WithSuffix(def.path, "-wal"));
        if (!shmExisted) RemoveIfEmpty(WithSuffix(def.path, "-shm"));
        SystemCalendarClock systemClock;
        fs::path movedTo;
        if (std::string error = MoveAside(def.path, def.clock ? *def.clock : systemClock, &movedTo);
            !error.empty()) {
            result.error = fmt::format("settings store {} cannot be read ({}) and {}",
                                       def.path.string(), attempt.reason, error);
            return result;
        }
        engine::log::Error(
            "settings store {} could not be read ({}); moved it to {} and "
            "starting on defaults",
            def.path.string(), attempt.reason, movedTo.string());
        result.movedAside = movedTo;
        attempt = OpenDatabase(*store);
    }
    if (attempt.outcome != Outcome::Ok) {
        result.error = fmt::format("settings store {} cannot be opened: {}", def.path.string(),
                                   attempt.reason);
        return result;
    }
    // The file checked out; from now on the last close may fold the log into it.
    sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.store = std::move(store);
    return result;
}

// An exclusive flock on "<path>.lock", held for the life of the store. The kernel drops it
// when the process dies, so a killed game never leaves a stale lock behind.
std::string SettingsStoreOpener::Lock(SettingsStore& store) {
    const fs::path lockPath = WithSuffix(store.path_, ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return fmt::format("settings store {}: cannot create lock file {}: {}",
                           store.path_.string(), lockPath.string(), std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return fmt::format(
                "settings store {} is in use by another running instance "
                "(lock {} is held)",
                store.path_.string(), lockPath.string());
        return fmt::format("settings store {}: cannot lock {}: {}", store.path_.string(),
                           lockPath.string(), std::strerror(err));
    }
    store.lockFd_ = fd;
    return {};
}

Attempt SettingsStoreOpener::OpenDatabase(SettingsStore& store) {
    std::error_code ec;
    const bool fileExisted = fs::exists(store.path_, ec) && fs::file_size(store.path_, ec) > 0;
    const int rc = sqlite3_open_v2(store.path_.c_str(), &store.db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(store.db_, rc, fileExisted);
    sqlite3_extended_result_codes(store.db_, 1);
    // SQLite falls back to reading when the file cannot be written; say so before any read
    // fails on the missing write access with a less telling message.
    if (sqlite3_db_readonly(store.db_, "main") == 1) return {Outcome::Failed, kReadOnly};
    // Until the file is known good, closing must not checkpoint the write-ahead log into it.
    sqlite3_db_config(store.db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return Load(store, fileExisted);
}

Attempt SettingsStoreOpener::Load(SettingsStore& store, bool fileExisted) {
    sqlite3* db = store.db_;
    sqlite3_stmt* stmt = nullptr;
    auto fail = [&](int rc) {
        Attempt a = Fail(db, rc, fileExisted);
        sqlite3_finalize(stmt);
        return a;
    };

    // Our own flock already keeps other instances out. Exclusive locking set before the first
    // read also keeps SQLite's shared-memory index in the heap, so judging a file writes no
    // byte beside it.
    int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    // Everything up to the row loop only reads: a file judged bad must leave exactly as it came.
    // The full check, not quick_check: only it sees rows out of key order, after which a save
    // would write a second row for a key and the load keep the stale one.
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    const std::string check = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (check != "ok") return {Outcome::BadFile, "integrity check: " + check};

    bool hasTable = false;
    if (Attempt schema = CheckSchema(db, fileExisted, &hasTable); schema.outcome != Outcome::Ok)
        return schema;

    store.values_.clear();
    if (hasTable) {
        rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        std::set<std::string> seen;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (!ReadRow(store, stmt, seen)) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                std::string key = text ? reinterpret_cast<const char*>(text) : "";
                sqlite3_finalize(stmt);
                return {Outcome::BadFile, fmt::format("key \"{}\" is stored twice", key)};
            }
        if (rc != SQLITE_DONE) return fail(rc);
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }

    if (sqlite3_db_readonly(db, "main") == 1) return {Outcome::Failed, kReadOnly};
    // WAL: a commit appends to the log and never rewrites pages in place, so a kill at any
    // moment leaves either the old or the new state. synchronous=FULL fsyncs the log on every
    // commit: NORMAL would already survive a killed process (the data sits in the OS cache),
    // but a power cut or OS crash could undo the last saves. One fsync per save is cheap
    // because the game saves after a group of writes, not every frame.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (!hasTable &&
        (rc = sqlite3_exec(db, kSettingsTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    return {};
}

// An empty database (a store killed before its first save) or exactly our table; anything else
// is another program's file or one whose every save would fail, and is treated as unreadable.
Attempt SettingsStoreOpener::CheckSchema(sqlite3* db, bool fileExisted, bool* hasTable) {
    sqlite3_stmt* stmt = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, fileExisted);
    std::string foreign;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto column = [&](int i) {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            return std::string(text ? reinterpret_cast<const char*>(text) : "");
        };
        if (column(0) == "table" && column(1) == "settings" && column(2) == kSettingsTable) {
            *hasTable = true;
            continue;
        }
        if (!foreign.empty()) foreign += ", ";
        foreign += column(0) == "table" && column(1) == "settings"
                       ? fmt::format("a settings table of another layout ({})", column(2))
                       : fmt::format("{} {}", column(0), column(1));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Fail(db, rc, fileExisted);
    if (!foreign.empty()) return {Outcome::BadFile, "not a settings store: it holds " + foreign};
    return {};
}

// One stored row into the in-memory copy; false when the key was read already (the file then
// does not say which value is the player's). Values the game could not have written are logged
// with the file and the key and read as absent.
bool SettingsStoreOpener::ReadRow(SettingsStore& store, sqlite3_stmt* stmt,
                                  std::set<std::string>& seen) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string key(keyText ? keyText : "", sqlite3_column_bytes(stmt, 0));
    if (!seen.insert(key).second) return false;
    switch (sqlite3_column_type(stmt, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
            if (value < INT32_MIN || value > INT32_MAX) {
                engine::log::Error(
                    "settings store {}: key \"{}\" holds {}, outside the int "
                    "range; reading it as absent",
                    store.path_.string(), key, value);
                return true;
            }
            store.values_.emplace(std::move(key), static_cast<int32_t>(value));
            return true;
        }
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            store.values_.emplace(std::move(key), std::string(text, sqlite3_column_bytes(stmt, 1)));
            return true;
        }
        default:
            engine::log::Error(
                "settings store {}: key \"{}\" holds neither an int nor a text; "
                "reading it as absent",
                store.path_.string(), key);
    }
    return true;
}

// Renames the file and its -wal/-shm companions to "<path>.corrupt-<stamp>[-N]". All three
// move or the open fails: a stale log left beside a fresh file would be replayed into it.
std::string SettingsStoreOpener::MoveAside(const fs::path& path, const CalendarClock& clock,
                                           fs::path* to) {
    const fs::path stamped = WithSuffix(path, ".corrupt-" + Stamp(clock));
    fs::path target = stamped;
    for (int n = 2; AnyExists(target); ++n) target = WithSuffix(stamped, fmt::format("-{}", n));

    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        const fs::path from = WithSuffix(path, suffix);
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(target, suffix), ec);
        if (ec)
            return fmt::format("moving {} aside to {} failed: {}", from.string(),
                               WithSuffix(target, suffix).string(), ec.message());
    }
    *to = target;
    return {};
}

}  // namespace engine
