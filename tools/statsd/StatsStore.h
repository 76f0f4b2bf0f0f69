#pragma once
// SQLite store of the statistics service: one row per registered player with the summed play time.
// Every statement is prepared with bound parameters. Not thread-safe: the service serialises calls.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

struct PlayerRow {
    std::string id;
    std::string origin;
    std::int64_t cash = 0;
    std::string region;
    std::string regTime;             // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::int64_t onlineSeconds = 0;  // summed reports
};

class StatsStore {
public:
    StatsStore() = default;
    ~StatsStore();
    StatsStore(const StatsStore&) = delete;  // owns the database connection
    StatsStore& operator=(const StatsStore&) = delete;

    [[nodiscard]] bool Open(const std::string& path, std::string& error);  // creates the table when missing

    [[nodiscard]] std::optional<PlayerRow> Find(const std::string& id);
    [[nodiscard]] bool Insert(const PlayerRow& row);                             // false when the id exists or on error
    [[nodiscard]] bool AddSeconds(const std::string& id, std::int64_t seconds);  // false for an unknown id
    [[nodiscard]] std::vector<PlayerRow> All();                                  // ordered by id

private:
    sqlite3* db_ = nullptr;
};
