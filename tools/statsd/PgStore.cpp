#include "PgStore.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include <poll.h>

namespace {

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

constexpr const char* kColumns = "id, origin, cash, region, regtime, onlineseconds";
constexpr int kBatchTries = 3;
// Any number that other users of the database are unlikely to take for their own advisory locks.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7460519)";

// Index = the version a step leads to, less one.
constexpr const char* kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS players ("
    " id text PRIMARY KEY, origin text NOT NULL, cash bigint NOT NULL, region text NOT NULL,"
    " regtime text NOT NULL, onlineseconds bigint NOT NULL DEFAULT 0)",
};
static_assert(std::size(kMigrations) == StatsStore::kSchemaVersion, "one migration step per schema version");

// The whole batch's reports in one statement: the rows are locked in id order first (the locking CTE is
// materialised and sorted before the lock step), then each gets the sum of its reports added.
constexpr const char* kAddSql =
    "WITH v AS (SELECT u.id, sum(u.s)::bigint AS s FROM unnest($1::text[], $2::bigint[]) AS u(id, s) GROUP BY u.id),"
    " locked AS MATERIALIZED (SELECT p.id, v.s FROM players p JOIN v ON v.id = p.id ORDER BY p.id FOR UPDATE OF p)"
    " UPDATE players p SET onlineseconds = p.onlineseconds + locked.s FROM locked WHERE p.id = locked.id"
    " RETURNING p.id, p.onlineseconds";

bool Ok(const Result& r) {
    const ExecStatusType s = PQresultStatus(r.get());
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

std::string ErrorOf(PGconn* conn, const Result& r) {
    const char* text = r ? PQresultErrorMessage(r.get()) : PQerrorMessage(conn);
    std::string error = text != nullptr && *text != '\0' ? text : PQerrorMessage(conn);
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    return error;
}

// Deadlock or serialisation failure: the server undid the transaction, and it may be run again as it was.
bool IsRetryable(const Result& r) {
    const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
    return state != nullptr && (std::strcmp(state, "40P01") == 0 || std::strcmp(state, "40001") == 0);
}

Result Exec(PGconn* conn, const char* sql) {
    return Result(PQexec(conn, sql));
}

Result Run(PGconn* conn, const char* name, std::initializer_list<const std::string*> params) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string* p : params) {
        values.push_back(p->c_str());
        lengths.push_back(static_cast<int>(p->size()));
    }
    return Result(
        PQexecPrepared(conn, name, static_cast<int>(values.size()), values.data(), lengths.data(), nullptr, 0));
}

// A text[] literal: every element quoted, so commas, braces, quotes or the word NULL in an id stay data.
std::string TextArray(const std::vector<std::string>& items) {
    std::string out = "{";
    for (const std::string& item : items) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (const char c : item) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

std::string IntArray(const std::vector<std::int64_t>& items) {
    std::string out = "{";
    for (const std::int64_t item : items) {
        if (out.size() > 1) out += ',';
        out += std::to_string(item);
    }
    return out + "}";
}

PlayerRow ReadRow(const PGresult* r, int row) {
    auto text = [r, row](int column) { return std::string(PQgetvalue(r, row, column)); };
    return PlayerRow{text(0), text(1), std::stoll(text(2)), text(3), text(4), std::stoll(text(5))};
}

}  // namespace

PgStore::~PgStore() {
    if (conn_ != nullptr) PQfinish(conn_);
}

bool PgStore::Open(const std::string& uri, std::string& error) {
    uri_ = uri;
    conn_ = PQconnectdb(uri.c_str());
    if (conn_ == nullptr) {
        error = "out of memory";
        return false;
    }
    if (PQstatus(conn_) != CONNECTION_OK) {
        error = ErrorOf(conn_, nullptr);
        return false;
    }
    // Notices (such as "relation already exists, skipping") are not the service's to print.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    return Migrate(error) && Prepare(error);
}

bool PgStore::Migrate(std::string& error) {
    // Processes starting together take turns, so none sees a half-made schema.
    Result r = Exec(conn_, "BEGIN");
    bool ok = Ok(r) && Ok(r = Exec(conn_, kMigrationLock)) &&
              Ok(r = Exec(conn_, "CREATE TABLE IF NOT EXISTS statsd_schema (version integer NOT NULL)")) &&
              Ok(r = Exec(conn_, "SELECT coalesce(max(version), 0) FROM statsd_schema"));
    const int version = ok ? std::atoi(PQgetvalue(r.get(), 0, 0)) : -1;
    if (!ok) error = ErrorOf(conn_, r);
    if (ok && version > kSchemaVersion) {
        error = "schema version " + std::to_string(version) + " is newer than this statsd knows (" +
                std::to_string(kSchemaVersion) + ")";
        ok = false;
    }
    for (int step = std::max(version, 0); ok && step < kSchemaVersion; ++step) {
        ok = Ok(r = Exec(conn_, kMigrations[step]));
        if (!ok) error = ErrorOf(conn_, r);
    }
    if (ok && version < kSchemaVersion) {
        const std::string mark = std::to_string(kSchemaVersion);
        const char* values[] = {mark.c_str()};
        ok = Ok(r = Exec(conn_, "DELETE FROM statsd_schema")) &&
             Ok(r = Result(PQexecParams(conn_, "INSERT INTO statsd_schema (version) VALUES ($1::integer)", 1, nullptr,
                                        values, nullptr, nullptr, 0)));
        if (!ok) error = ErrorOf(conn_, r);
    }
    if (ok && Ok(r = Exec(conn_, "COMMIT"))) return true;
    if (ok) error = ErrorOf(conn_, r);
    (void)Exec(conn_, "ROLLBACK");
    return false;
}

bool PgStore::Prepare(std::string& error) {
    const std::string find = std::string("SELECT ") + kColumns + " FROM players WHERE id = $1";
    const std::string insert = std::string("INSERT INTO players (") + kColumns +
                               ") VALUES ($1, $2, $3::bigint, $4, $5, 0) ON CONFLICT (id) DO NOTHING RETURNING " +
                               kColumns;
    const std::pair<const char*, std::string> statements[] = {{"find", find}, {"insert", insert}, {"add", kAddSql}};
    for (const auto& [name, sql] : statements) {
        const Result r(PQprepare(conn_, name, sql.c_str(), 0, nullptr));
        if (!Ok(r)) {
            error = ErrorOf(conn_, r);
            return false;
        }
    }
    return true;
}

bool PgStore::EnsureConnected(std::string& error) {
    // A server that shut down or restarted has closed this idle connection already; finding that out by
    // sending a batch would fail the batch, so the closed socket is read first (the server's farewell and
    // the end of the stream may take two reads).
    for (int read = 0; read < 4 && PQstatus(conn_) == CONNECTION_OK; ++read) {
        pollfd p{PQsocket(conn_), POLLIN, 0};
        if (p.fd < 0 || ::poll(&p, 1, 0) <= 0 || PQconsumeInput(conn_) == 0) break;
    }
    if (PQstatus(conn_) == CONNECTION_OK) return true;
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        error = "database connection lost: " + MaskSecrets(ErrorOf(conn_, nullptr), uri_);
        return false;
    }
    return Prepare(error);  // prepared statements belong to the old session
}

PgStore::Outcome PgStore::TryBatch(std::span<StoreOp* const> ops, std::string& error) {
    std::vector<StoreOp*> registers;
    std::map<std::string, std::int64_t> sums;  // sorted by id, the order the rows are locked in
    for (StoreOp* op : ops) {
        if (op->kind == StoreOp::Kind::Register) {
            registers.push_back(op);
        } else {
            sums[op->row.id] += op->seconds;
        }
    }
    // Registrations in id order too, so two batches inserting the same new players wait in one order.
    std::stable_sort(registers.begin(), registers.end(),
                     [](const StoreOp* a, const StoreOp* b) { return a->row.id < b->row.id; });
    // A batch of reports alone is one statement and so one transaction by itself: one round trip.
    const bool explicitTransaction = !registers.empty();
    auto fail = [&](const Result& r) {
        error = ErrorOf(conn_, r);
        const Outcome outcome = IsRetryable(r) ? Outcome::Retry : Outcome::Failed;
        if (explicitTransaction && PQstatus(conn_) == CONNECTION_OK) (void)Exec(conn_, "ROLLBACK");
        return outcome;
    };
    Result r;
    if (explicitTransaction && !Ok(r = Exec(conn_, "BEGIN"))) return fail(r);
    for (StoreOp* op : registers) {
        const std::string cash = std::to_string(op->row.cash);
        r = Run(conn_, "insert", {&op->row.id, &op->row.origin, &cash, &op->row.region, &op->row.regTime});
        if (Ok(r) && PQntuples(r.get()) == 0) r = Run(conn_, "find", {&op->row.id});
        if (!Ok(r)) return fail(r);
        op->found = PQntuples(r.get()) == 1;
        if (op->found) op->row = ReadRow(r.get(), 0);
    }
    std::map<std::string, std::int64_t> totals;
    if (!sums.empty()) {
        std::vector<std::string> ids;
        std::vector<std::int64_t> seconds;
        for (const auto& [id, s] : sums) {
            ids.push_back(id);
            seconds.push_back(s);
        }
        const std::string idArray = TextArray(ids);
        const std::string secondArray = IntArray(seconds);
        if (!Ok(r = Run(conn_, "add", {&idArray, &secondArray}))) return fail(r);
        for (int row = 0; row < PQntuples(r.get()); ++row)
            totals[PQgetvalue(r.get(), row, 0)] = std::stoll(PQgetvalue(r.get(), row, 1));
    }
    if (explicitTransaction && !Ok(r = Exec(conn_, "COMMIT"))) return fail(r);
    // Each report is answered with the total as it stood right after it, as if the batch ran one by one.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        StoreOp& op = **it;
        if (op.kind != StoreOp::Kind::Report) continue;
        const auto total = totals.find(op.row.id);
        op.found = total != totals.end();
        if (!op.found) continue;
        op.total = total->second;
        total->second -= op.seconds;
    }
    return Outcome::Stored;
}

bool PgStore::WriteBatch(std::span<StoreOp* const> ops, std::string& error) {
    for (int attempt = 0; attempt < kBatchTries; ++attempt) {
        if (!EnsureConnected(error)) return false;
        for (StoreOp* op : ops) op->found = false;
        const Outcome outcome = TryBatch(ops, error);
        if (outcome != Outcome::Retry) return outcome == Outcome::Stored;
    }
    return false;
}

std::vector<PlayerRow> PgStore::All(std::string& error) {
    std::vector<PlayerRow> rows;
    if (!EnsureConnected(error)) return rows;
    const std::string sql = std::string("SELECT ") + kColumns + " FROM players ORDER BY id COLLATE \"C\"";
    const Result r = Exec(conn_, sql.c_str());
    if (!Ok(r)) {
        error = ErrorOf(conn_, r);
        return rows;
    }
    for (int row = 0; row < PQntuples(r.get()); ++row) rows.push_back(ReadRow(r.get(), row));
    return rows;
}
