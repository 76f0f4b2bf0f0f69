/*
 * Keeps the players in one SQLite database, using three statements that are prepared once and
 * reused for each write. Open must come first: it sets the journal and sync modes, brings the
 * schema up to date and prepares the statements. WriteBatch then runs Apply on each operation
 * inside a single transaction. Answers are written into the operations themselves, so they hold
 * only if WriteBatch returns true.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

namespace {

// Binds and steps a kept statement; the reset on destruction readies it for the next call.
class Use {
public:
    // Borrows the statement and never finalizes it; that stays with whoever prepared it, and must
    // happen after this object is gone.
    explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this
        // call.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    [[nodiscard]] std::string Text(int column) const {
        // The text is fetched before its length because that call may convert the value, and the
        // byte count must match the converted form. A NULL column becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                               : std::string();
    }
    [[nodiscard]] std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// ReadRow picks columns by position, so a change of order here must be made there too.
constexpr const char* kSelectColumns = "SELECT id, origin, cash, region, regTime, onlineSeconds FROM players";

// Index = the version a step leads to, less one. Files made before the version table hold the players table
// already, hence IF NOT EXISTS in the first step.
constexpr const char* kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY NOT NULL, origin TEXT NOT NULL, cash INTEGER NOT NULL, region TEXT NOT NULL,"
    " regTime TEXT NOT NULL, onlineSeconds INTEGER NOT NULL DEFAULT 0)",
};
static_assert(std::size(kMigrations) == StatsStore::kSchemaVersion, "one migration step per schema version");

PlayerRow ReadRow(const Use& s) {
    return PlayerRow{s.Text(0), s.Text(1), s.Int(2), s.Text(3), s.Text(4), s.Int(5)};
}

}  // namespace

SqliteStore::~SqliteStore() {
    // Statements go before the connection, since sqlite3_close refuses to close while any is left.
    // Finalizing a null pointer does nothing, so an Open that stopped halfway is cleaned up as
    // well.
    sqlite3_finalize(find_);
    sqlite3_finalize(insert_);
    sqlite3_finalize(add_);
    if (db_ != nullptr) sqlite3_close(db_);
}

bool SqliteStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool SqliteStore::Open(const std::string& path, SyncMode sync, std::string& error) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the reason is read from
        // it; the destructor closes it later.
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    // Wait up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // FULL makes every commit reach the disk; the group committer keeps that to one sync per batch.
    if (!Exec("PRAGMA journal_mode=WAL", error) ||
        !Exec(sync == SyncMode::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", error) ||
        !Migrate(error))
        return false;
    // Prepared only after Migrate, because compiling these statements needs the players table to
    // exist.
    const std::string find = std::string(kSelectColumns) + " WHERE id = ?1";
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

bool SqliteStore::Migrate(std::string& error) {
    // Takes the write lock before the version is read, so two processes starting together cannot
    // both act on the same old version.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    // Stays at -1 if the version can't be read, while an empty version table gives 0; the two must
    // differ, as 0 means run the steps from the first.
    int version = -1;
    sqlite3_stmt* read = nullptr;
    if (Exec("CREATE TABLE IF NOT EXISTS statsd_schema (version INTEGER NOT NULL)", error) &&
        sqlite3_prepare_v2(db_, "SELECT coalesce(max(version), 0) FROM statsd_schema", -1, &read, nullptr) ==
            SQLITE_OK) {
        if (sqlite3_step(read) == SQLITE_ROW) version = sqlite3_column_int(read, 0);
    }
    sqlite3_finalize(read);
    if (version < 0) {
        if (error.empty()) error = sqlite3_errmsg(db_);
    } else if (version > kSchemaVersion) {
        error = "schema version " + std::to_string(version) + " is newer than this statsd knows (" +
                std::to_string(kSchemaVersion) + ")";
        version = -1;
    }
    bool ok = version >= 0;
    // With a single step, version 0 runs kMigrations[0] and version 1 runs nothing. Steps and
    // version mark share the transaction, so a failure undoes both.
    for (int step = version; ok && step < kSchemaVersion; ++step) ok = Exec(kMigrations[step], error);
    if (ok && version < kSchemaVersion) {
        const std::string mark = "DELETE FROM statsd_schema; INSERT INTO statsd_schema (version) VALUES (" +
                                 std::to_string(kSchemaVersion) + ")";
        ok = Exec(mark.c_str(), error);
    }
    if (ok && Exec("COMMIT", error)) return true;
    Rollback();
    return false;
}

void SqliteStore::Rollback() {
    // Some errors make SQLite end the transaction by itself; autocommit is then back on, and a
    // ROLLBACK would only fail.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Registering an id that exists changes nothing and answers with the stored row, so a repeat
// within one batch gets the row the first one inserted.
void SqliteStore::Apply(StoreOp& op) {
    if (op.kind == StoreOp::Kind::Register) {
        {
            // The inner scope resets the lookup before the insert runs.
            Use find(find_);
            find.Bind(1, op.row.id);
            if (find.Step() == SQLITE_ROW) {
                op.row = ReadRow(find);
                op.found = true;
                return;
            }
        }
        Use s(insert_);
        s.Bind(1, op.row.id);
        s.Bind(2, op.row.origin);
        s.Bind(3, op.row.cash);
        s.Bind(4, op.row.region);
        s.Bind(5, op.row.regTime);
        op.found = s.Step() == SQLITE_DONE;
        return;
    }
    Use s(add_);
    s.Bind(1, op.row.id);
    s.Bind(2, op.seconds);
    // An unknown id updates no row, so the step gives SQLITE_DONE and found becomes false.
    // Otherwise the returned total includes this report: from 100, reports of 30 and 20 answer 130
    // and 150.
    op.found = s.Step() == SQLITE_ROW;
    if (op.found) op.total = s.Int(0);
    // Stepped to its end so the statement holds nothing open inside the batch.
    if (op.found && s.Step() != SQLITE_DONE) op.found = false;
}

bool SqliteStore::WriteBatch(std::span<StoreOp* const> ops, std::string& error) {
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    // An operation that ends with found false does not stop the batch; the others are still
    // committed.
    for (StoreOp* op : ops) Apply(*op);
    if (Exec("COMMIT", error)) return true;
    Rollback();
    return false;
}

std::vector<PlayerRow> SqliteStore::All(std::string& error) {
    std::vector<PlayerRow> rows;
    sqlite3_stmt* stmt = nullptr;
    // SQLite compares text byte by byte by default, the same order PgStore asks for with COLLATE
    // "C".
    if (sqlite3_prepare_v2(db_, (std::string(kSelectColumns) + " ORDER BY id").c_str(), -1, &stmt, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return rows;
    }
    {
        // The scope ends before the finalize below, since Use resets the statement on destruction
        // and must not touch a freed one.
        Use s(stmt);
        while (s.Step() == SQLITE_ROW) rows.push_back(ReadRow(s));
    }
    sqlite3_finalize(stmt);
    return rows;
}
