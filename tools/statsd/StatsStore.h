#pragma once
// Where the statistics service keeps its players: one row per registered player with the summed play time.
// Two stores share this interface: a SQLite file (one process) and a PostgreSQL database (any number of
// processes). A store is used by one thread (the group committer); it writes a whole batch of operations in
// one transaction, so a batch is stored whole or not at all.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PlayerRow {
    std::string id;
    std::string origin;
    std::int64_t cash = 0;
    std::string region;
    std::string regTime;             // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::int64_t onlineSeconds = 0;  // summed reports
};

// One request's share of a batch: the input fields are set by the service, the outcome by the store.
struct StoreOp {
    enum class Kind { Register, Report };
    Kind kind = Kind::Report;
    PlayerRow row;             // Register: the row to create; on return the stored row (a known id keeps its own)
    std::int64_t seconds = 0;  // Report: seconds to add to row.id
    bool found = false;        // Report: the id is registered; Register: the row was stored or already there
    std::int64_t total = 0;    // Report: the player's total once this report is counted
};

enum class SyncMode { Full, Normal };

class StatsStore {
public:
    static constexpr int kSchemaVersion = 1;  // the layout this build writes; a newer database is refused

    virtual ~StatsStore() = default;

    // One transaction for all ops. false: nothing of the batch is stored (error says why); a connection lost
    // during the commit also gives false although the commit may have landed, so a caller answers it as a
    // failure and never retries it itself.
    [[nodiscard]] virtual bool WriteBatch(std::span<StoreOp* const> ops, std::string& error) = 0;
    [[nodiscard]] virtual std::vector<PlayerRow> All(std::string& error) = 0;  // ordered by id
    [[nodiscard]] virtual const char* Kind() const = 0;                        // "sqlite" or "postgresql"
};

// A libpq connection URI (postgresql://… or postgres://…) opens PostgreSQL; anything else is a SQLite file.
// Creates or migrates the schema. Empty with error set when the database cannot be opened.
[[nodiscard]] std::unique_ptr<StatsStore> OpenStore(const std::string& target, SyncMode sync, std::string& error);
[[nodiscard]] bool IsPostgresUri(std::string_view target);
// The target fit for a log line: a URI's password (in the user part or as a password= parameter) is masked.
[[nodiscard]] std::string MaskTarget(std::string_view target);
// Text that may quote the target (an error of the database client) with the target's passwords masked.
[[nodiscard]] std::string MaskSecrets(std::string_view text, std::string_view target);
