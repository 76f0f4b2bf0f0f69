// statsd: reference statistics service. Serves POST /wz/insert and POST /wz/addOnLineTime on 127.0.0.1, and
// GET /metrics (Prometheus text).
//
//   statsd --db FILE|URI [--port N] [--cert FILE --key FILE] [--misbehave MODE] [limits]
//       --db is a SQLite file, or a libpq URI (postgresql://USER[:PASSWORD]@HOST:PORT/DB) for a PostgreSQL
//       database that any number of statsd processes may share. Without --db, the environment variable
//       STATSD_DB is read (keeps a password off the command line). The schema is created or migrated at
//       start. stderr names the store, a URI's password masked. --db-connections N (4): PostgreSQL
//       connections, each writing its own batches.
//       --port 0 (the default) picks a free port. The first stdout line is always
//       "statsd: listening on 127.0.0.1:PORT" (scheme http or https follows as a second word on that line).
//       --cert/--key (PEM) serve HTTPS instead of HTTP.
//       --misbehave MODE answers requests badly, for client tests:
//           slow       waits 3 s, then answers normally
//           500        status 500 with a JSON error body
//           garbage    status 200 with a body that is not JSON
//           truncated  promises a 64-byte body, sends 10 bytes and closes the connection
//           oversized  status 200 with a 2 MiB body
//           late       reports that carry time are stored at once and answered 2 s later
//           hold       reports that carry time are held 2 s, not stored, then answered 503
//       --delay-ms N answers every request N ms after it was handled (stored).
//       limits (plain HTTP): --request-seconds S (3) for a client to send one request, --max-per-address N
//       (64) open connections per client address, --threads N (128) workers.
//       --sync full (the default) answers a report once it is on disk; --sync normal once the operating
//       system has it (survives a killed service, not a power cut).
//       Reports are answered 200 only once committed; reports that arrive together share one commit.
//   statsd --report --db FILE|URI
//       prints one line per registered player, ordered by id: "ID SECONDS" (the id never holds a control
//       character; SECONDS, the summed play time, follows the last space).
// SIGINT or SIGTERM stops the server cleanly.

#include "GroupCommit.h"
#include "GuardedServer.h"
#include "Metrics.h"
#include "StatsService.h"
#include "StatsStore.h"

#include <httplib.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJson = "application/json";

int PrintReport(StatsStore& store, const std::string& db) {
    std::string error;
    const std::vector<PlayerRow> rows = store.All(error);
    if (!error.empty()) {
        std::fprintf(stderr, "statsd: cannot read the players: %s\n", MaskSecrets(error, db).c_str());
        return 1;
    }
    for (const PlayerRow& row : rows)
        std::printf("%s %lld\n", row.id.c_str(), static_cast<long long>(row.onlineSeconds));
    return 0;
}

// Answers a request the way a broken server would; false means "answer normally".
bool Misbehave(const std::string& mode, httplib::Response& res) {
    if (mode == "slow") {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return false;
    }
    if (mode == "500") {
        res.status = 500;
        res.set_content(R"({"error":"internal"})", kJson);
    } else if (mode == "garbage") {
        res.status = 200;
        res.set_content("\x01\x02 not json {{{", kJson);
    } else if (mode == "truncated") {
        res.status = 200;
        res.set_content_provider(64, kJson, [](std::size_t, std::size_t, httplib::DataSink& sink) {
            sink.write(R"({"id":"tru)", 10);
            return false;  // stops the stream: the connection closes short of the promised length
        });
    } else if (mode == "oversized") {
        res.status = 200;
        res.set_content(std::string(2u << 20, 'x'), kJson);
    } else {
        return false;
    }
    return true;
}

bool CarriesTime(const std::string& body) {
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object()) return false;
    const auto it = doc.find("onlineTime");
    return it != doc.end() && it->is_number() && it->get<double>() > 0;
}

// Longer than the game's wait for an open report at quit, so a quitting client leaves without the answer.
constexpr std::chrono::seconds kLateAnswer{2};

void Route(httplib::Server& server, StatsService& service, Metrics& metrics, const std::string& mode, int delayMs) {
    auto handle = [&service, mode, delayMs](bool insert) {
        return [&service, mode, insert, delayMs](const httplib::Request& req, httplib::Response& res) {
            const bool lateOrHeld = !insert && (mode == "late" || mode == "hold") && CarriesTime(req.body);
            if (lateOrHeld && mode == "hold") {
                std::this_thread::sleep_for(kLateAnswer);
                res.status = 503;
                res.set_content(R"({"error":"held"})", kJson);
                return;
            }
            if (!lateOrHeld && !mode.empty() && Misbehave(mode, res)) return;
            const ServiceReply reply = insert ? service.Insert(req.body) : service.AddOnLineTime(req.body);
            if (lateOrHeld) std::this_thread::sleep_for(kLateAnswer);
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = reply.status;
            res.set_content(reply.body, kJson);
        };
    };
    server.Post("/wz/insert", handle(true));
    server.Post("/wz/addOnLineTime", handle(false));
    server.Get("/metrics", [&metrics](const httplib::Request&, httplib::Response& res) {
        res.set_content(metrics.Render(), "text/plain; version=0.0.4; charset=utf-8");
    });
    server.set_payload_max_length(StatsService::kMaxBodyBytes);
    // Clients keep their connection: a new TCP handshake per report would cost more than the report.
    server.set_keep_alive_max_count(100000);
    server.set_keep_alive_timeout(5);
    server.set_tcp_nodelay(true);
    // The library answers an over-long body with 413 and an empty body; the service's contract is 400.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([&metrics](const httplib::Request& req, httplib::Response& res) {
            if (res.status == 413) res.status = 400;
            // The library calls this for the handlers' own refusals too, which come with a body and are counted;
            // an empty body is one the library cut off (too long, malformed) before a handler saw it.
            if (res.body.empty() && res.status == 400) {
                if (req.path == "/wz/addOnLineTime") metrics.CountReportRefused(Refusal::BadRequest);
                if (req.path == "/wz/insert") metrics.CountRegistrationRefused(Refusal::BadRequest);
            }
            if (res.body.empty()) res.set_content(R"({"error":"request refused"})", kJson);
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(R"({"error":"internal"})", kJson);
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Reference statistics service (127.0.0.1 only)"};
    std::string db;
    int port = 0;
    std::string cert;
    std::string key;
    std::string mode;
    bool report = false;
    ServerLimits limits;
    int threads = 128;
    std::string sync = "full";
    int delayMs = 0;
    int connections = 4;
    app.add_option("--db", db, "SQLite database file or postgresql:// URI")->envname("STATSD_DB")->required();
    app.add_option("--port", port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--cert", cert, "PEM certificate: serve HTTPS");
    app.add_option("--key", key, "PEM private key for --cert");
    app.add_option("--misbehave", mode, "answer badly: slow, 500, garbage, truncated, oversized, late, hold")
        ->check(CLI::IsMember({"slow", "500", "garbage", "truncated", "oversized", "late", "hold"}));
    app.add_option("--request-seconds", limits.requestSeconds, "time a client has to send one request")
        ->check(CLI::Range(0.05, 600.0));
    app.add_option("--max-per-address", limits.maxPerAddress, "open connections per client address")
        ->check(CLI::Range(1, 100000));
    app.add_option("--threads", threads, "worker threads; each open connection holds one")->check(CLI::Range(1, 4096));
    app.add_option("--sync", sync, "full: answer once on disk; normal: once the system has it")
        ->check(CLI::IsMember({"full", "normal"}));
    app.add_option("--delay-ms", delayMs, "answer every request this much later")->check(CLI::Range(0, 10000));
    app.add_option("--db-connections", connections, "PostgreSQL: connections, each writing its own batches (4)")
        ->check(CLI::Range(1, 64));
    app.add_flag("--report", report, "print 'ID SECONDS' per player and exit");
    CLI11_PARSE(app, argc, argv);
    if (cert.empty() != key.empty()) {
        std::fprintf(stderr, "statsd: --cert and --key go together\n");
        return 2;
    }

    std::string error;
    const std::unique_ptr<StatsStore> store = OpenStore(db, sync == "full" ? SyncMode::Full : SyncMode::Normal, error);
    if (!store) {
        std::fprintf(stderr, "statsd: cannot open database %s: %s\n", MaskTarget(db).c_str(),
                     MaskSecrets(error, db).c_str());
        return 1;
    }
    if (report) return PrintReport(*store, db);
    std::fprintf(stderr, "statsd: store %s %s (schema version %d)\n", store->Kind(), MaskTarget(db).c_str(),
                 StatsStore::kSchemaVersion);
    Metrics metrics(store->Kind());

    // Signals are taken by one waiting thread, so the server threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::unique_ptr<httplib::Server> server;
    if (cert.empty()) {
        server = std::make_unique<GuardedServer>(limits, &metrics);
    } else {
        // TODO: the TLS stream is the library's own, so HTTPS keeps its per-read timeout instead of the
        // request budget; the test service is what runs over HTTPS.
        server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        server->set_read_timeout(2);
    }
    // Every kept connection holds a worker, so the pool is sized for many clients, not for the cores.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    if (!server->is_valid()) {
        std::fprintf(stderr, "statsd: server could not be set up (certificate or key unreadable?)\n");
        return 1;
    }
    // More connections let PostgreSQL overlap one batch's commit with the next; a SQLite file has one writer.
    std::vector<std::unique_ptr<StatsStore>> extra;
    std::vector<StatsStore*> stores{store.get()};
    for (int i = 1; IsPostgresUri(db) && i < connections; ++i) {
        extra.push_back(OpenStore(db, SyncMode::Full, error));
        if (!extra.back()) {
            std::fprintf(stderr, "statsd: cannot open database connection %d of %d: %s\n", i + 1, connections,
                         MaskSecrets(error, db).c_str());
            return 1;
        }
        stores.push_back(extra.back().get());
    }
    GroupCommit writer(stores, &metrics);
    StatsService service(writer, metrics);
    Route(*server, service, metrics, mode, delayMs);

    int bound = port;
    if (port == 0) {
        bound = server->bind_to_any_port(kHost);
    } else if (!server->bind_to_port(kHost, port)) {
        bound = -1;
    }
    if (bound <= 0) {
        std::fprintf(stderr, "statsd: cannot listen on %s:%d\n", kHost, port);
        return 1;
    }
    if (auto* guarded = dynamic_cast<GuardedServer*>(server.get())) guarded->WidenBacklog();
    std::printf("statsd: listening on %s:%d %s\n", kHost, bound, cert.empty() ? "http" : "https");
    std::fflush(stdout);

    std::thread stopper([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server->stop();
    });
    const bool served = server->listen_after_bind();
    // listen_after_bind also returns when the socket fails; wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    writer.Stop();
    std::fprintf(stderr, "statsd: stopped after %zu commits\n", writer.BatchCount());
    return served ? 0 : 1;
}
