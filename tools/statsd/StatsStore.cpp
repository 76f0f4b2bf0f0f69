#include "StatsStore.h"

#include <sqlite3.h>

namespace {

// Finalises a prepared statement when the call that made it returns.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    [[nodiscard]] bool Ok() const { return stmt_ != nullptr; }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    [[nodiscard]] std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                               : std::string();
    }
    [[nodiscard]] std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSelectColumns = "SELECT id, origin, cash, region, regTime, onlineSeconds FROM players";

PlayerRow ReadRow(const Statement& s) {
    return PlayerRow{s.Text(0), s.Text(1), s.Int(2), s.Text(3), s.Text(4), s.Int(5)};
}

}  // namespace

StatsStore::~StatsStore() {
    if (db_ != nullptr) sqlite3_close(db_);
}

bool StatsStore::Open(const std::string& path, std::string& error) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS players ("
        " id TEXT PRIMARY KEY NOT NULL, origin TEXT NOT NULL, cash INTEGER NOT NULL, region TEXT NOT NULL,"
        " regTime TEXT NOT NULL, onlineSeconds INTEGER NOT NULL DEFAULT 0);";
    char* message = nullptr;
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : "schema could not be made";
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::optional<PlayerRow> StatsStore::Find(const std::string& id) {
    Statement s(db_, (std::string(kSelectColumns) + " WHERE id = ?1").c_str());
    if (!s.Ok()) return std::nullopt;
    s.Bind(1, id);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return ReadRow(s);
}

bool StatsStore::Insert(const PlayerRow& row) {
    Statement s(
        db_, "INSERT INTO players (id, origin, cash, region, regTime, onlineSeconds) VALUES (?1, ?2, ?3, ?4, ?5, 0)");
    if (!s.Ok()) return false;
    s.Bind(1, row.id);
    s.Bind(2, row.origin);
    s.Bind(3, row.cash);
    s.Bind(4, row.region);
    s.Bind(5, row.regTime);
    return s.Step() == SQLITE_DONE;
}

bool StatsStore::AddSeconds(const std::string& id, std::int64_t seconds) {
    Statement s(db_, "UPDATE players SET onlineSeconds = onlineSeconds + ?2 WHERE id = ?1");
    if (!s.Ok()) return false;
    s.Bind(1, id);
    s.Bind(2, seconds);
    return s.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::vector<PlayerRow> StatsStore::All() {
    std::vector<PlayerRow> rows;
    Statement s(db_, (std::string(kSelectColumns) + " ORDER BY id").c_str());
    if (!s.Ok()) return rows;
    while (s.Step() == SQLITE_ROW) rows.push_back(ReadRow(s));
    return rows;
}
