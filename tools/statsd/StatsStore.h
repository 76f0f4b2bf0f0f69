#pragma once
// SQLite store of the statistics service: one row per registered player with the summed play time.
// Statements are prepared once at Open and bound per call. Not thread-safe: one thread (the group committer)
// uses it. The database runs in WAL mode; with SyncMode::Full (the default) a committed transaction survives a
// power cut, with SyncMode::Normal it survives the service being killed but not the machine losing power.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct PlayerRow {
    std::string id;
    std::string origin;
    std::int64_t cash = 0;
    std::string region;
    std::string regTime;             // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::int64_t onlineSeconds = 0;  // summed reports
};

enum class SyncMode { Full, Normal };

class StatsStore {
public:
    StatsStore() = default;
    ~StatsStore();
    StatsStore(const StatsStore&) = delete;  // owns the database connection
    StatsStore& operator=(const StatsStore&) = delete;

    [[nodiscard]] bool Open(const std::string& path, std::string& error,
                            SyncMode sync = SyncMode::Full);  // creates the table when missing

    // transactions; Commit is the one durable write of a batch
    [[nodiscard]] bool Begin();
    [[nodiscard]] bool Commit();  // false: nothing since Begin is stored (rolled back)
    void Rollback();

    // rows
    [[nodiscard]] std::optional<PlayerRow> Find(const std::string& id);
    [[nodiscard]] bool Insert(const PlayerRow& row);  // false when the id exists or on error
    [[nodiscard]] std::optional<std::int64_t> AddSeconds(const std::string& id,
                                                         std::int64_t seconds);  // new total; none: unknown id
    [[nodiscard]] std::vector<PlayerRow> All();                                  // ordered by id

private:
    [[nodiscard]] bool Exec(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;  // prepared in Open, finalised with the connection
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
};
