/*
 * Keeps player rows in one SQLite table and reaches them through three long-lived statements plus
 * one built on demand for the full listing. Open has to succeed before any other call, since it
 * makes the connection, the table and the statements that Find, Insert and AddSeconds share. Each
 * call wraps its statement in a Use, which binds, steps and, on leaving scope, resets it. Begin
 * and Commit bracket several calls into one transaction; outside them, each write commits by
 * itself.
 */
#include "StatsStore.h"

#include <sqlite3.h>

namespace {

// Binds and steps a kept statement; the reset on destruction readies it for the next call.
class Use {
public:
    explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string need not outlive
        // the call.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    [[nodiscard]] std::string Text(int column) const {
        // The text is fetched before its byte count, because fetching may convert the value and
        // change its length. SQL NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                               : std::string();
    }
    [[nodiscard]] std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSelectColumns = "SELECT id, origin, cash, region, regTime, onlineSeconds FROM players";

PlayerRow ReadRow(const Use& s) {
    // Columns are read by position, so this order must match kSelectColumns.
    return PlayerRow{s.Text(0), s.Text(1), s.Int(2), s.Text(3), s.Text(4), s.Int(5)};
}

}  // namespace

StatsStore::~StatsStore() {
    // Statements go first: sqlite3_close refuses while any are unfinalized. Finalizing null is
    // harmless, which covers an Open that failed early.
    sqlite3_finalize(find_);
    sqlite3_finalize(insert_);
    sqlite3_finalize(add_);
    if (db_ != nullptr) sqlite3_close(db_);
}

bool StatsStore::Open(const std::string& path, std::string& error, SyncMode sync) {
    // A failed open usually still yields a handle, which carries the error text and is closed by
    // the destructor.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    // Waits up to 2 seconds for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db_, 2000);
    // FULL makes every commit reach the disk; the group committer keeps that to one sync per batch.
    const std::string schema =
        std::string("PRAGMA journal_mode=WAL;") +
        (sync == SyncMode::Full ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;") +
        "CREATE TABLE IF NOT EXISTS players ("
        " id TEXT PRIMARY KEY NOT NULL, origin TEXT NOT NULL, cash INTEGER NOT NULL, region TEXT NOT NULL,"
        " regTime TEXT NOT NULL, onlineSeconds INTEGER NOT NULL DEFAULT 0);";
    char* message = nullptr;
    if (sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : "schema could not be made";
        sqlite3_free(message);
        return false;
    }
    const std::string find = std::string(kSelectColumns) + " WHERE id = ?1";
    // The chain stops at the first failure, so sqlite3_errmsg below describes that statement.
    const bool prepared = sqlite3_prepare_v2(db_, find.c_str(), -1, &find_, nullptr) == SQLITE_OK &&
                          sqlite3_prepare_v2(db_,
                                             "INSERT INTO players (id, origin, cash, region, regTime, onlineSeconds)"
                                             " VALUES (?1, ?2, ?3, ?4, ?5, 0)",
                                             -1, &insert_, nullptr) == SQLITE_OK &&
                          sqlite3_prepare_v2(db_,
                                             "UPDATE players SET onlineSeconds = onlineSeconds + ?2 WHERE id = ?1"
                                             " RETURNING onlineSeconds",
                                             -1, &add_, nullptr) == SQLITE_OK;
    if (!prepared) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool StatsStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool StatsStore::Begin() {
    // IMMEDIATE takes the write lock now, so a competing writer fails the batch here and not at
    // its first write.
    return Exec("BEGIN IMMEDIATE");
}

bool StatsStore::Commit() {
    if (Exec("COMMIT")) return true;
    // A COMMIT that fails as busy leaves the transaction open, which would make the next Begin
    // fail.
    Rollback();
    return false;
}

void StatsStore::Rollback() {
    // Autocommit is 0 only inside a transaction; some errors have already rolled it back.
    if (sqlite3_get_autocommit(db_) == 0) (void)Exec("ROLLBACK");
}

std::optional<PlayerRow> StatsStore::Find(const std::string& id) {
    Use s(find_);
    s.Bind(1, id);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return ReadRow(s);
}

bool StatsStore::Insert(const PlayerRow& row) {
    // row.onlineSeconds is not bound: a new player starts at 0.
    Use s(insert_);
    s.Bind(1, row.id);
    s.Bind(2, row.origin);
    s.Bind(3, row.cash);
    s.Bind(4, row.region);
    s.Bind(5, row.regTime);
    return s.Step() == SQLITE_DONE;
}

std::optional<std::int64_t> StatsStore::AddSeconds(const std::string& id, std::int64_t seconds) {
    Use s(add_);
    s.Bind(1, id);
    s.Bind(2, seconds);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    // With 40 stored and 5 added, RETURNING yields 45.
    const std::int64_t total = s.Int(0);
    // Stepped to its end so the statement holds nothing open inside the batch.
    if (s.Step() != SQLITE_DONE) return std::nullopt;
    return total;
}

std::vector<PlayerRow> StatsStore::All() {
    std::vector<PlayerRow> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, (std::string(kSelectColumns) + " ORDER BY id").c_str(), -1, &stmt, nullptr) !=
        SQLITE_OK)
        return rows;
    {
        // The inner block ends the Use before sqlite3_finalize; otherwise its destructor would
        // reset a freed statement.
        Use s(stmt);
        while (s.Step() == SQLITE_ROW) rows.push_back(ReadRow(s));
    }
    sqlite3_finalize(stmt);
    return rows;
}
