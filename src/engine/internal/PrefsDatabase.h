#pragma once
// The preference store's SQL layer (internal to PlayerPrefs; promises nothing to game code): the stored value
// kinds, one prepared statement, and opening a database file as the game's store.
//   Value / Kind / KindOf    a stored value and its type code in the "type" column
//   Statement / Exec         one prepared statement (finalized with it) / one plain statement
//   ErrorOf / CodeOf         the connection's last error text / primary result code
//   TryOpen                  opens, configures, checks and reads a store file in one of three modes

#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine::prefsdb {

// Stored type codes in the "type" column; they never change meaning.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

[[nodiscard]] inline Kind KindOf(const Value& v) {
    return static_cast<Kind>(v.index());
}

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

bool Exec(sqlite3* db, const char* sql);         // true: SQLITE_OK
[[nodiscard]] std::string ErrorOf(sqlite3* db);  // "out of memory" without a connection
[[nodiscard]] int CodeOf(sqlite3* db);           // primary result code of the last failure
[[nodiscard]] bool IsDamagedCode(int code);      // not a database, or a corrupt one

struct Loaded {
    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, int, std::less<>> unreadable;  // key -> type code
};

struct OpenError {
    std::string message;
    bool isDamaged = false;  // the file is not a database, not the game's store, or corrupt (not merely locked
                             // or unwritable)
};

enum class OpenMode {
    Write,      // the normal store
    ReadOnly,   // the file cannot be written; still needs its -shm to exist or be creatable
    Immutable,  // nothing next to the file can be created either (read-only folder): read the main file as it is
};

// Opens, configures and reads the database; on any failure closes it and says why. A read-only open only reads:
// it neither changes the journal mode nor creates the table.
[[nodiscard]] std::optional<OpenError> TryOpen(const std::string& path, OpenMode mode, sqlite3*& db, Loaded& loaded);

}  // namespace engine::prefsdb
