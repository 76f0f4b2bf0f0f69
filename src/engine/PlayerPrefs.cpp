#include "engine/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/ProcessState.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

namespace engine {
namespace {

// ---- state -------------------------------------------------------------------------------------------------------

// Stored type codes in the "type" column; they never change meaning.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;    // set since the last Save
    std::set<std::string, std::less<>> deleted;  // removed since the last Save
    bool deleteAll = false;                      // DeleteAll since the last Save
    sqlite3* db = nullptr;
    std::string path;
};

Store& S() {
    static Store store;
    return store;
}

Kind KindOf(const Value& v) {
    return static_cast<Kind>(v.index());
}

// ---- sqlite helpers ----------------------------------------------------------------------------------------------

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;  // owns one prepared statement
    Statement& operator=(const Statement&) = delete;
    [[nodiscard]] bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    [[nodiscard]] sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string ErrorOf(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// Reads every row; false when the file is not a usable database.
bool LoadAll(sqlite3* db, std::map<std::string, Value, std::less<>>& out) {
    Statement select(db, "SELECT key, type, value FROM prefs");
    if (!select.ok()) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (key == nullptr) continue;
        switch (static_cast<Kind>(sqlite3_column_int(select.get(), 1))) {
            case Kind::Int:
                out[key] = sqlite3_column_int(select.get(), 2);
                break;
            case Kind::Float:
                out[key] = static_cast<float>(sqlite3_column_double(select.get(), 2));
                break;
            case Kind::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
                out[key] = std::string(text != nullptr ? text : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 2)));
                break;
            }
            default:
                break;  // a type code from a newer build: skipped, the row stays on disk
        }
    }
    return rc == SQLITE_DONE;
}

struct OpenError {
    std::string message;
    bool isDamaged = false;  // the file is not a database or is corrupt (not merely locked or unwritable)
};

OpenError ErrorFrom(sqlite3* db) {
    const int code = db != nullptr ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_NOMEM;
    return OpenError{ErrorOf(db), code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
}

// Opens, configures and reads the database; on any failure closes it and says why.
std::optional<OpenError> TryOpen(const std::string& path, sqlite3*& db,
                                 std::map<std::string, Value, std::less<>>& values) {
    db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        OpenError error = ErrorFrom(db);
        sqlite3_close(db);
        db = nullptr;
        return error;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL + FULL: a commit is durable once Save returns, and a torn write can never be read back.
    const bool ok = Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=FULL") &&
                    Exec(db,
                         "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                         "value)") &&
                    LoadAll(db, values);
    if (!ok) {
        OpenError error = ErrorFrom(db);
        sqlite3_close(db);
        db = nullptr;
        values.clear();
        return error;
    }
    return std::nullopt;
}

// Keeps an unreadable database (and its journal files) next to the path for inspection.
std::string MoveAside(const std::string& path) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string aside = fmt::format("{}.corrupt-{}", path, stamp);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    return ec ? std::string() : aside;
}

bool WriteChanges(Store& s) {
    if (!Exec(s.db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (s.deleteAll) ok = Exec(s.db, "DELETE FROM prefs");
    if (ok && !s.deleted.empty()) {
        Statement del(s.db, "DELETE FROM prefs WHERE key = ?1");
        ok = del.ok();
        for (auto it = s.deleted.begin(); ok && it != s.deleted.end(); ++it) {
            sqlite3_bind_text(del.get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            ok = sqlite3_step(del.get()) == SQLITE_DONE;
            sqlite3_reset(del.get());
        }
    }
    if (ok && !s.dirty.empty()) {
        Statement put(s.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
        ok = put.ok();
        for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
            auto found = s.values.find(*it);
            if (found == s.values.end()) continue;
            const Value& v = found->second;
            sqlite3_bind_text(put.get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            sqlite3_bind_int(put.get(), 2, static_cast<int>(KindOf(v)));
            if (const int* i = std::get_if<int>(&v)) sqlite3_bind_int(put.get(), 3, *i);
            if (const float* f = std::get_if<float>(&v)) sqlite3_bind_double(put.get(), 3, *f);
            if (const std::string* t = std::get_if<std::string>(&v))
                sqlite3_bind_text(put.get(), 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
            ok = sqlite3_step(put.get()) == SQLITE_DONE;
            sqlite3_reset(put.get());
        }
    }
    if (ok && Exec(s.db, "COMMIT")) return true;
    Exec(s.db, "ROLLBACK");
    return false;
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
    std::map<std::string, Value, std::less<>> loaded;
    sqlite3* db = nullptr;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(dbPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::optional<OpenError> error = TryOpen(dbPath, db, loaded);
    if (error && error->isDamaged) {
        const std::string aside = MoveAside(dbPath);
        Debug::LogError(fmt::format("PREFS: could not read {} ({}), moved it to {} and started empty", dbPath,
                                    error->message, aside.empty() ? "nowhere (rename failed)" : aside));
        if (!aside.empty()) error = TryOpen(dbPath, db, loaded);
    }
    if (error) {
        Debug::LogError(
            fmt::format("PREFS: could not open {} ({}), keeping preferences in memory only", dbPath, error->message));
        return false;
    }
    s.db = db;
    s.path = dbPath;
    s.values = std::move(loaded);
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
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
}

bool PlayerPrefs::IsOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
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
    if (s.db == nullptr) return false;
    if (!WriteChanges(s)) {
        Debug::LogError(fmt::format("PREFS: could not save to {} ({}), changes kept in memory for the next save",
                                    s.path, ErrorOf(s.db)));
        return false;
    }
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    return true;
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
namespace {
[[maybe_unused]] const bool kStateRegistered =
    engine::ProcessState::Register("PlayerPrefs", engine::ResetStage::Services, &engine::PlayerPrefs::Close);
}  // namespace
