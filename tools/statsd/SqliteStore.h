#pragma once
// SQLite file store of the statistics service. Statements are prepared once at Open and bound per call. The
// database runs in WAL mode; with SyncMode::Full (the default) a committed batch survives a power cut, with
// SyncMode::Normal it survives the service being killed but not the machine losing power.
#include "StatsStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore final : public StatsStore {
public:
    SqliteStore() = default;
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;  // owns the database connection
    SqliteStore& operator=(const SqliteStore&) = delete;

    [[nodiscard]] bool Open(const std::string& path, SyncMode sync, std::string& error);  // creates or migrates

    [[nodiscard]] bool WriteBatch(std::span<StoreOp* const> ops, std::string& error) override;
    [[nodiscard]] std::vector<PlayerRow> All(std::string& error) override;
    [[nodiscard]] const char* Kind() const override { return "sqlite"; }

private:
    [[nodiscard]] bool Migrate(std::string& error);
    [[nodiscard]] bool Exec(const char* sql, std::string& error);
    void Apply(StoreOp& op);
    void Rollback();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;  // prepared in Open, finalised with the connection
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
};
