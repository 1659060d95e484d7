/*
 * Keeps settings in memory and writes changes to a SQLite database, one transaction per save.
 * Reads use values_ alone; each set or delete updates values_ at once and records the key's latest
 * state in pending_. Save empties that record on success and keeps it for another try when the
 * write fails. An open SaveGroup holds saves back until the outermost group ends.
 */
#include "engine/store/settings_store.h"

#include "engine/log/log.h"

#include <sqlite3.h>
#include <unistd.h>

#include <utility>

namespace engine {
namespace {

// One prepared statement, finalized on every path out of Save().
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    // sqlite3_finalize accepts null, so a statement whose preparation failed needs no special
    // case.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* Get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need only live until this returns. The
// length is passed because a string_view need not end in a null.
bool BindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool StepDone(sqlite3_stmt* stmt) {
    // The result is taken before the reset, which readies the statement for the next key.
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

SettingsStoreOpenResult SettingsStore::Open(const std::filesystem::path& path) {
    return Open(SettingsStoreDef{path});
}

SettingsStore::~SettingsStore() {
    if (db_ != nullptr && PendingChanges() > 0 && kill_ != Kill::Done)
        engine::log::Warning("settings store {}: {} unsaved changes dropped on close",
                             path_.string(), PendingChanges());
    if (db_ != nullptr) sqlite3_close_v2(db_);
    // Closing the descriptor releases the lock, letting the next instance in.
    if (lockFd_ >= 0) ::close(lockFd_);
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int32_t* value = std::get_if<int32_t>(&it->second)) return *value;
    // emplace succeeds only for a key not yet reported, so repeated reads of the wrong type log
    // once.
    if (typeMismatchReported_.emplace(key).second)
        engine::log::Error("settings key \"{}\" holds a text but was read as an int", key);
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    if (typeMismatchReported_.emplace(key).second)
        engine::log::Error("settings key \"{}\" holds an int but was read as a text", key);
    return {};
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

bool SettingsStore::HoldsText(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    MarkChanged(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    MarkChanged(key, std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    MarkChanged(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    // Earlier changes to single keys are dropped because the wipe covers them; keys set from here
    // on become pending again and are written after it.
    values_.clear();
    pending_.clear();
    pendingClearAll_ = true;
}

void SettingsStore::MarkChanged(std::string_view key, std::optional<Value> value) {
    if (value) {
        auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), *value);
        else
            it->second = *value;
    } else {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }
    // Only the last change per key is kept: setting a key to 1, then 2, then deleting it leaves
    // one erase, held as an empty optional. The value is moved only here, after values_ took its
    // copy.
    auto it = pending_.find(key);
    if (it == pending_.end())
        pending_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void SettingsStore::KillAtNextSave(bool afterWrite) {
    // The next save that has changes and is not held by a group acts on this: without afterWrite
    // they are dropped unwritten, with it they are written first. Later saves then drop their
    // changes and still return true.
    kill_ = Kill::Armed;
    killAfterWrite_ = afterWrite;
}

bool SettingsStore::Save() {
    if (saveGroups_ > 0) {
        // True here means only that the save was noted; the write comes when the last group ends.
        saveAsked_ = true;
        return true;
    }
    if (PendingChanges() == 0) return true;
    auto forget = [this] {
        pending_.clear();
        pendingClearAll_ = false;
        return true;
    };
    if (kill_ == Kill::Done) return forget();
    if (kill_ == Kill::Armed && !killAfterWrite_) {
        kill_ = Kill::Done;
        return forget();
    }
    if (db_ == nullptr || WritePending()) {  // an in-memory store only forgets
        if (kill_ == Kill::Armed) kill_ = Kill::Done;
        return forget();
    }
    // Read the message before the rollback replaces it.
    const std::string reason = sqlite3_errmsg(db_);
    // Autocommit is off only inside a transaction, so the rollback is skipped when BEGIN failed or
    // SQLite has already rolled back by itself.
    if (sqlite3_get_autocommit(db_) == 0) Exec(db_, "ROLLBACK");
    engine::log::Error(
        "saving settings to {} failed: {}; {} changes kept in memory for the next save",
        path_.string(), reason, PendingChanges());
    return false;
}

SaveGroup::~SaveGroup() {
    // With two nested groups and three Save calls inside, the inner destructor brings the count to
    // 1 and returns; the outer one brings it to 0 and saves once.
    if (--store_.saveGroups_ > 0 || !store_.saveAsked_) return;
    store_.saveAsked_ = false;
    store_.Save();  // a failure is logged there, and the changes stay pending
}

// One transaction: with synchronous=FULL in WAL mode the COMMIT returns only after the log
// is fsync'ed, so a true result survives a kill of the process and a power cut alike.
bool SettingsStore::WritePending() {
    // IMMEDIATE takes the write lock up front, so a competing writer makes this fail before any
    // row is changed.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    if (pendingClearAll_ && !Exec(db_, "DELETE FROM settings")) return false;
    // The early returns below leave the transaction open for Save to roll back; both statements
    // are finalized by then.
    Statement upsert(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    Statement erase(db_, "DELETE FROM settings WHERE key = ?1");
    if (!upsert.Ok() || !erase.Ok()) return false;
    for (const auto& [key, value] : pending_) {
        if (!value) {
            if (!BindKey(erase.Get(), key) || !StepDone(erase.Get())) return false;
            continue;
        }
        if (!BindKey(upsert.Get(), key)) return false;
        int rc;
        if (const int32_t* number = std::get_if<int32_t>(&*value)) {
            rc = sqlite3_bind_int(upsert.Get(), 2, *number);
        } else {
            const std::string& text = std::get<std::string>(*value);
            rc = sqlite3_bind_text(upsert.Get(), 2, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK || !StepDone(upsert.Get())) return false;
    }
    return Exec(db_, "COMMIT");
}

}  // namespace engine
