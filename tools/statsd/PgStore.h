#pragma once
// PostgreSQL store of the statistics service, for several processes on one database. Play time is added in
// the database (onlineseconds = onlineseconds + n), never read, summed and written back by a process, so
// reports for one player that reach different processes at once all count. Each batch locks its players'
// rows in id order, so two processes' batches never deadlock on each other; a batch the server rolled back
// for a deadlock or a serialisation failure is written again. A lost connection fails the batch in hand and
// is re-opened before the next one.
#include "StatsStore.h"

#include <libpq-fe.h>

class PgStore final : public StatsStore {
public:
    PgStore() = default;
    ~PgStore() override;
    PgStore(const PgStore&) = delete;  // owns the connection
    PgStore& operator=(const PgStore&) = delete;

    [[nodiscard]] bool Open(const std::string& uri, std::string& error);  // connects, creates or migrates

    [[nodiscard]] bool WriteBatch(std::span<StoreOp* const> ops, std::string& error) override;
    [[nodiscard]] std::vector<PlayerRow> All(std::string& error) override;
    [[nodiscard]] const char* Kind() const override { return "postgresql"; }

private:
    enum class Outcome { Stored, Retry, Failed };  // Retry: the server rolled the batch back on its own
    [[nodiscard]] Outcome TryBatch(std::span<StoreOp* const> ops, std::string& error);
    [[nodiscard]] bool Migrate(std::string& error);
    [[nodiscard]] bool Prepare(std::string& error);
    [[nodiscard]] bool EnsureConnected(std::string& error);

    PGconn* conn_ = nullptr;
    std::string uri_;  // for masking its password out of the client library's errors
};
