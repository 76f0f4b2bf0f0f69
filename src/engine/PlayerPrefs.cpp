#include "engine/PlayerPrefs.h"

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/ProcessState.h"
#include "engine/internal/PrefsDatabase.h"
#include "engine/internal/PrefsFiles.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

namespace engine {
namespace {

using namespace prefsdb;  // the store's own SQL layer, in this file only

// ---- state -------------------------------------------------------------------------------------------------------

struct Store {
    std::mutex mutex;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;    // set since the last Save
    std::set<std::string, std::less<>> deleted;  // removed since the last Save
    bool deleteAll = false;                      // DeleteAll since the last Save
    // Rows on disk this build cannot read (unknown type code, value of another kind): never loaded, and moved
    // aside in the same transaction that first writes their key, so a default can never replace them.
    std::map<std::string, int, std::less<>> unreadable;  // key -> stored type code
    sqlite3* db = nullptr;
    bool readOnly = false;             // the file could be read but not written: Save keeps everything pending
    bool openFailed = false;           // Open found no usable file: the store is memory-only for this run
    std::int64_t writableCheckMs = 0;  // when a read-only store last tried to open for writing
    std::string path;
    // A save that fails again and again (a full disk) is logged once, then once a minute with a count, so the
    // log cannot eat the space that saving needs back.
    struct {
        bool failing = false;
        std::int64_t lastLineMs = 0;
        int sinceLine = 0;  // failed saves not yet in the log
        int total = 0;      // failed saves since the last good one
    } failures;
};

constexpr std::int64_t kRepeatLogMs = 60'000;

Store& S() {
    static Store store;
    return store;
}

// One Save's transaction. Each step notes the first failure's message as it happens: a failed statement can
// roll the transaction back by itself, and anything run afterwards (the rollback) replaces the message.
class Transaction {
public:
    explicit Transaction(Store& s) : s_(s) {}

    bool Run(std::vector<std::pair<std::string, std::string>>& moved) {
        if (!Check(Exec(s_.db, "BEGIN IMMEDIATE"))) return false;
        bool ok = s_.deleteAll ? Check(Exec(s_.db, "DELETE FROM prefs")) : MoveUnreadableAside(moved);
        ok = ok && DeleteKeys() && PutValues() && Check(Exec(s_.db, "COMMIT"));
        if (!ok) Exec(s_.db, "ROLLBACK");
        return ok;
    }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] int code() const { return code_; }

private:
    bool Check(bool ok) {
        if (!ok && error_.empty()) {
            error_ = ErrorOf(s_.db);
            code_ = CodeOf(s_.db);
        }
        return ok;
    }
    bool Step(const Statement& st) {
        const bool ok = Check(sqlite3_step(st.get()) == SQLITE_DONE);
        sqlite3_reset(st.get());
        return ok;
    }
    static void Bind(const Statement& st, int index, std::string_view text) {
        sqlite3_bind_text(st.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }

    // Renames the unreadable rows whose keys are about to be written to "<key>.unreadable" (or "-2", "-3", …),
    // keeping their type code and value as they were.
    bool MoveUnreadableAside(std::vector<std::pair<std::string, std::string>>& moved) {
        if (s_.unreadable.empty()) return true;
        Statement find(s_.db, "SELECT 1 FROM prefs WHERE key = ?1");
        Statement rename(s_.db, "UPDATE prefs SET key = ?1 WHERE key = ?2");
        if (!Check(find.ok() && rename.ok())) return false;
        for (const auto& entry : s_.unreadable) {
            const std::string& key = entry.first;
            if (s_.dirty.count(key) == 0 && s_.deleted.count(key) == 0) continue;
            std::string aside = key + ".unreadable";
            for (int n = 2;; ++n) {
                Bind(find, 1, aside);
                const int rc = sqlite3_step(find.get());
                sqlite3_reset(find.get());
                if (!Check(rc == SQLITE_ROW || rc == SQLITE_DONE)) return false;
                if (rc == SQLITE_DONE && s_.values.count(aside) == 0) break;
                aside = fmt::format("{}.unreadable-{}", key, n);
            }
            Bind(rename, 1, aside);
            Bind(rename, 2, key);
            if (!Step(rename)) return false;
            moved.emplace_back(key, aside);
        }
        return true;
    }
    bool DeleteKeys() {
        if (s_.deleted.empty()) return true;
        Statement del(s_.db, "DELETE FROM prefs WHERE key = ?1");
        if (!Check(del.ok())) return false;
        for (const std::string& key : s_.deleted) {
            Bind(del, 1, key);
            if (!Step(del)) return false;
        }
        return true;
    }
    bool PutValues() {
        if (s_.dirty.empty()) return true;
        Statement put(s_.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
        if (!Check(put.ok())) return false;
        for (const std::string& key : s_.dirty) {
            auto found = s_.values.find(key);
            if (found == s_.values.end()) continue;
            const Value& v = found->second;
            Bind(put, 1, key);
            sqlite3_bind_int(put.get(), 2, static_cast<int>(KindOf(v)));
            if (const int* i = std::get_if<int>(&v)) sqlite3_bind_int(put.get(), 3, *i);
            if (const float* f = std::get_if<float>(&v)) sqlite3_bind_double(put.get(), 3, *f);
            if (const std::string* t = std::get_if<std::string>(&v)) Bind(put, 3, *t);
            if (!Step(put)) return false;
        }
        return true;
    }

    Store& s_;
    std::string error_;  // first failure of this transaction
    int code_ = SQLITE_OK;
};

bool WriteChanges(Store& s, std::string& error, int& code) {
    std::vector<std::pair<std::string, std::string>> moved;  // unreadable key -> where it was kept
    Transaction txn(s);
    if (!txn.Run(moved)) {
        error = txn.error();
        code = txn.code();
        return false;
    }
    for (const auto& [key, aside] : moved) {
        Debug::LogWarning(fmt::format("PREFS: kept the unreadable row '{}' of {} as '{}' before saving a new '{}'", key,
                                      s.path, aside, key));
        s.unreadable.erase(key);
    }
    if (s.deleteAll) s.unreadable.clear();
    return true;
}

// Opens `path` for writing after its damaged file was moved aside: the backup when there is one that opens,
// else an empty file. Says in `restored` which backup was used ("" for none).
std::optional<OpenError> OpenInPlaceOfDamaged(const std::string& path, sqlite3*& db, Loaded& loaded,
                                              std::string& restored) {
    restored.clear();
    if (prefsfiles::RestoreBackup(path)) {
        const std::string backup = prefsfiles::DescribeBackup(path);
        std::optional<OpenError> error = TryOpen(path, OpenMode::Write, db, loaded);
        if (!error) {
            restored = backup;
            return error;
        }
        const std::string aside = prefsfiles::MoveAside(path);
        Debug::LogError(fmt::format("PREFS: the backup {} does not open either ({}), moved its copy to {}", backup,
                                    error->message, aside.empty() ? "nowhere (rename failed)" : aside));
        if (aside.empty()) return error;
    }
    return TryOpen(path, OpenMode::Write, db, loaded);
}

// A store that fails a save as damaged goes aside like one that fails to open, and the backup takes its place.
// This run's values are newer than any copy, so they are all written over it.
bool ReplaceDamaged(Store& s, const std::string& why) {
    sqlite3_close(s.db);
    s.db = nullptr;
    const std::string aside = prefsfiles::MoveAside(s.path);
    sqlite3* db = nullptr;
    Loaded loaded;
    std::string restored;
    std::optional<OpenError> error;
    if (aside.empty()) {
        error = OpenError{"it could not be moved aside", true};
    } else {
        error = OpenInPlaceOfDamaged(s.path, db, loaded, restored);
    }
    if (error) {
        s.openFailed = true;
        Debug::LogError(
            fmt::format("PREFS: saving to {} failed ({}) and no new store could take its place ({}), "
                        "keeping preferences in memory only",
                        s.path, why, error->message));
        return false;
    }
    s.db = db;
    s.unreadable.clear();
    s.deleted.clear();
    s.deleteAll = true;
    s.dirty.clear();
    for (const auto& entry : s.values) s.dirty.insert(entry.first);
    Debug::LogError(fmt::format(
        "PREFS: saving to {} failed ({}), moved it to {}, {} and saved this run's values in it", s.path, why, aside,
        restored.empty() ? std::string("started a new store") : "restored the backup " + restored));
    return true;
}

// A folder that was full or read-only at start may take writes again later: once a minute a save tries. The
// read-only view may have missed a log of newer writes, so everything this run holds is written, not only changes.
bool TryWritableAgain(Store& s) {
    const std::int64_t now = Clock::NowUnixMs();
    if (now - s.writableCheckMs < kRepeatLogMs) return false;
    s.writableCheckMs = now;
    sqlite3* db = nullptr;
    Loaded loaded;
    // The read-only connection goes first: one in the same process would lend the new one its read-only file.
    sqlite3_close(s.db);
    s.db = nullptr;
    if (TryOpen(s.path, OpenMode::Write, db, loaded)) {
        Loaded ignored;  // this run's values stay those in memory
        if (TryOpen(s.path, OpenMode::ReadOnly, db, ignored) && TryOpen(s.path, OpenMode::Immutable, db, ignored))
            s.openFailed = true;
        s.db = db;
        return false;
    }
    s.db = db;
    s.readOnly = false;
    s.unreadable = std::move(loaded.unreadable);
    for (const auto& entry : s.values) s.dirty.insert(entry.first);
    Debug::Log(fmt::format("PREFS: {} can be written again, saving everything this run holds", s.path));
    return true;
}

void NoteFailedSave(Store& s, const std::string& error) {
    const std::int64_t now = Clock::NowUnixMs();
    auto& f = s.failures;
    ++f.total;
    if (!f.failing) {
        f.failing = true;
        f.lastLineMs = now;
        f.sinceLine = 0;
        Debug::LogError(
            fmt::format("PREFS: could not save to {} ({}), changes kept in memory for the next save", s.path, error));
        return;
    }
    ++f.sinceLine;
    if (now - f.lastLineMs < kRepeatLogMs) return;
    Debug::LogError(
        fmt::format("PREFS: could not save to {} ({}), {} more failed saves since the last line; changes "
                    "kept in memory for the next save",
                    s.path, error, f.sinceLine));
    f.lastLineMs = now;
    f.sinceLine = 0;
}

void NoteGoodSave(Store& s) {
    auto& f = s.failures;
    if (f.failing)
        Debug::Log(fmt::format("PREFS: saved to {} again after {} failed saves; everything held in memory is written",
                               s.path, f.total));
    f = {};
}

void MarkSet(Store& s, std::string_view key, Value value) {
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    s.deleted.erase(std::string(key));
    s.dirty.emplace(key);
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

// ---- database ----------------------------------------------------------------------------------------------------

bool PlayerPrefs::Open(const std::string& dbPath) {
    Close();
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded loaded;
    sqlite3* db = nullptr;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(dbPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::optional<OpenError> error = TryOpen(dbPath, OpenMode::Write, db, loaded);
    if (error && error->isDamaged) {
        const std::string aside = prefsfiles::MoveAside(dbPath);
        std::string restored;
        const OpenError first = *error;
        if (!aside.empty()) error = OpenInPlaceOfDamaged(dbPath, db, loaded, restored);
        Debug::LogError(fmt::format("PREFS: could not read {} ({}), moved it to {} and {}", dbPath, first.message,
                                    aside.empty() ? "nowhere (rename failed)" : aside,
                                    restored.empty() ? "started empty" : "restored the backup " + restored));
    }
    bool readOnly = false;
    if (error && !error->isDamaged && std::filesystem::is_regular_file(dbPath, ec)) {
        // A read-only or full data folder: the player still sees the saved record, this run just cannot add to it.
        // The immutable form ignores a -wal file left by a crash, so it may show the last checkpoint: it is only
        // the fallback, and nothing is written from it.
        if (!TryOpen(dbPath, OpenMode::ReadOnly, db, loaded) || !TryOpen(dbPath, OpenMode::Immutable, db, loaded)) {
            Debug::LogError(
                fmt::format("PREFS: cannot write {} ({}), showing the saved values read-only; nothing "
                            "will be saved this run",
                            dbPath, error->message));
            error.reset();
            readOnly = true;
        }
    }
    if (error) {
        Debug::LogError(
            fmt::format("PREFS: could not open {} ({}), keeping preferences in memory only", dbPath, error->message));
        s.openFailed = true;
        return false;
    }
    for (const auto& [key, code] : loaded.unreadable)
        Debug::LogWarning(
            fmt::format("PREFS: row '{}' of {} holds type {} with a value this build cannot read, "
                        "left as it is",
                        key, dbPath, code));
    s.db = db;
    s.readOnly = readOnly;
    s.writableCheckMs = Clock::NowUnixMs();
    s.path = dbPath;
    s.values = std::move(loaded.values);
    s.unreadable = std::move(loaded.unreadable);
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    return true;
}

void PlayerPrefs::Close() {
    Save();
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.db != nullptr) sqlite3_close(s.db);
    s.db = nullptr;
    s.readOnly = false;
    s.openFailed = false;
    s.failures = {};
    s.path.clear();
    s.values.clear();
    s.unreadable.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
}

bool PlayerPrefs::IsOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
}

bool PlayerPrefs::IsReadOnly() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.readOnly;
}

std::string PlayerPrefs::DatabasePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.path;
}

// ---- values ------------------------------------------------------------------------------------------------------

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    MarkSet(s, key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    MarkSet(s, key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    MarkSet(s, key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty.erase(std::string(key));
    if (!s.deleteAll) s.deleted.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = true;
}

// ---- persistence -------------------------------------------------------------------------------------------------

bool PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.dirty.empty() && s.deleted.empty() && !s.deleteAll) return true;
    // Read-only was said once at Open; a line per save would bury everything else in the log.
    if (s.db == nullptr || (s.readOnly && !TryWritableAgain(s))) return false;
    std::string error;
    int code = SQLITE_OK;
    bool written = WriteChanges(s, error, code);
    // The write-ahead log only shrinks at a checkpoint, and the automatic one waits for 1000 pages: on a small
    // full disk the log itself holds the space. Folding it into the database and truncating it frees that space.
    if (!written && code == SQLITE_FULL && Exec(s.db, "PRAGMA wal_checkpoint(TRUNCATE)"))
        written = WriteChanges(s, error, code);
    if (!written && IsDamagedCode(code) && ReplaceDamaged(s, error)) written = WriteChanges(s, error, code);
    if (!written) {
        if (s.db != nullptr) NoteFailedSave(s, error);
        return false;
    }
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    NoteGoodSave(s);
    return true;
}

bool PlayerPrefs::Backup() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Only a store that holds everything the run has: a backup is a save the player could come back to.
    if (s.db == nullptr || s.readOnly || !s.dirty.empty() || !s.deleted.empty() || s.deleteAll) return false;
    if (std::optional<std::string> why = prefsfiles::WriteBackup(s.db, s.path)) {
        Debug::LogWarning(fmt::format("PREFS: could not back up {} to {} ({}), the previous backup is kept", s.path,
                                      prefsfiles::BackupPath(s.path), *why));
        return false;
    }
    return true;
}

std::optional<std::string> PlayerPrefs::BackupString(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.path.empty()) return std::nullopt;
    return prefsfiles::ReadBackupText(s.path, key);
}

std::string PlayerPrefs::BackupName() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.path.empty() ? std::string() : prefsfiles::DescribeBackup(s.path);
}

bool PlayerPrefs::IsSavingBlocked() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.readOnly || s.openFailed || s.failures.failing;
}

bool PlayerPrefs::HasUnsavedChanges() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return !s.dirty.empty() || !s.deleted.empty() || s.deleteAll;
}

std::vector<std::string> PlayerPrefs::Keys() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> keys;
    keys.reserve(s.values.size());
    for (const auto& entry : s.values) keys.push_back(entry.first);
    return keys;
}

std::string PlayerPrefs::ValueText(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return {};
    if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&it->second)) return fmt::format("{}", *f);
    return std::get<std::string>(it->second);
}

}  // namespace engine

// Back to the empty memory-only store; an open database is saved and closed first.
REGISTER_PROCESS_STATE("PlayerPrefs", engine::ResetStage::Services, &engine::PlayerPrefs::Close);
