// statsd_load: closed-loop load generator for the statistics service, on loopback only.
//
//   statsd_load [--clients N] [--seconds S] [--statsd PATH] [--sync full|normal]
//       N keep-alive clients (32) each send one report, wait for its answer and send the next, for S seconds
//       (5), first against a bare server of the same HTTP library (no-delay sockets, a fixed answer, no
//       store), then against a statsd it starts on a fresh database. It prints reports per second and latency
//       percentiles for both and their ratio, then stops statsd and checks that the database holds every
//       report that was answered 200. Exit 0 when it does, 1 when a report is missing or statsd fails.
//       --sync is handed to statsd (full: a report is answered once it is on disk).

#include <httplib.h>
#include <sqlite3.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Outcome {
    double perSecond = 0.0;
    double p50 = 0.0, p90 = 0.0, p99 = 0.0, max = 0.0;  // milliseconds
    std::vector<long long> accepted;                    // 200 answers per client
    long long failed = 0;
};

double Percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
}

std::string ReportBody(int client) {
    return R"({"idAndDate":"load-)" + std::to_string(client) + R"(","onlineTime":1})";
}

// Every client sends its next report as soon as the last one is answered.
Outcome RunClients(int port, int clients, double seconds) {
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    Outcome outcome;
    outcome.accepted.assign(static_cast<std::size_t>(clients), 0);
    std::atomic<long long> failed{0};
    std::atomic<long long> warm{0};
    std::atomic<bool> go{false};
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Clock::time_point end;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const std::string body = ReportBody(c);
            auto& mine = latencies[static_cast<std::size_t>(c)];
            mine.reserve(1 << 16);
            // Connected before the clock starts: a burst of connects overflows the listen backlog, and the
            // retried handshake would be timed as a one-second report.
            const httplib::Result first = client.Post("/wz/addOnLineTime", body, "application/json");
            if (first && first->status == 200) {
                ++outcome.accepted[static_cast<std::size_t>(c)];
            } else {
                ++failed;
            }
            ++warm;
            while (!go) std::this_thread::yield();
            while (Clock::now() < end) {
                const auto start = Clock::now();
                const httplib::Result r = client.Post("/wz/addOnLineTime", body, "application/json");
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (r && r->status == 200) {
                    ++outcome.accepted[static_cast<std::size_t>(c)];
                } else {
                    ++failed;
                }
            }
        });
    }
    while (warm < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = Clock::now();
    end = start + length;
    go = true;
    for (auto& t : threads) t.join();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    outcome.perSecond = static_cast<double>(all.size()) / took;
    outcome.p50 = Percentile(all, 0.50);
    outcome.p90 = Percentile(all, 0.90);
    outcome.p99 = Percentile(all, 0.99);
    outcome.max = all.empty() ? 0.0 : all.back();
    outcome.failed = failed;
    return outcome;
}

void Print(const char* name, const Outcome& o) {
    std::printf("%-34s %10.0f reports/s   latency ms: p50 %.3f  p90 %.3f  p99 %.3f  max %.1f   failed %lld\n", name,
                o.perSecond, o.p50, o.p90, o.p99, o.max, o.failed);
}

Outcome MeasureBareLibrary(int clients, double seconds) {
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000000);
    server.new_task_queue = [clients] { return new httplib::ThreadPool(static_cast<std::size_t>(clients) + 4); };
    server.Post("/wz/addOnLineTime", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"id":"load","onlineTime":1})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&server] { server.listen_after_bind(); });
    const Outcome o = RunClients(port, clients, seconds);
    server.stop();
    listener.join();
    return o;
}

// A statsd child on a fresh database; Port() is 0 when it did not come up.
class Statsd {
public:
    Statsd(const std::string& binary, const fs::path& db, const std::string& sync) {
        int out[2] = {-1, -1};
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // --sync only when asked for, so an older statsd without the option can be measured too.
        std::vector<std::string> args = {binary, "--db", db.string(), "--port", "0"};
        if (sync != "full") args.insert(args.end(), {"--sync", sync});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            pid_ = -1;
            close(out[0]);
            return;
        }
        std::string line;
        char c = 0;
        while (line.size() < 200 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("statsd: listening on", 0) == 0 && colon != std::string::npos)
            port_ = std::atoi(line.c_str() + colon + 1);
    }
    ~Statsd() { Stop(); }
    Statsd(const Statsd&) = delete;
    Statsd& operator=(const Statsd&) = delete;

    [[nodiscard]] int Port() const { return port_; }
    bool Stop() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGTERM);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

bool Register(int port, int clients) {
    httplib::Client client("127.0.0.1", port);
    for (int c = 0; c < clients; ++c) {
        const auto r = client.Post("/wz/insert", R"({"id":"load-)" + std::to_string(c) + R"("})", "application/json");
        if (!r || r->status != 200) return false;
    }
    return true;
}

// Seconds per player as the database holds them after statsd stopped.
std::vector<long long> StoredSeconds(const fs::path& db, int clients) {
    std::vector<long long> seconds(static_cast<std::size_t>(clients), -1);
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(conn);
        return seconds;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(conn, "SELECT onlineSeconds FROM players WHERE id = ?1", -1, &stmt, nullptr);
    for (int c = 0; c < clients && stmt != nullptr; ++c) {
        const std::string id = "load-" + std::to_string(c);
        sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) seconds[static_cast<std::size_t>(c)] = sqlite3_column_int64(stmt, 0);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(conn);
    return seconds;
}

std::string DefaultStatsd() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "statsd").string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Closed-loop load on statsd against the bare HTTP library (127.0.0.1 only)"};
    int clients = 32;
    double seconds = 5.0;
    std::string binary = DefaultStatsd();
    std::string sync = "full";
    app.add_option("--clients", clients, "keep-alive clients")->check(CLI::Range(1, 256));
    app.add_option("--seconds", seconds, "length of each measurement")->check(CLI::Range(0.1, 120.0));
    app.add_option("--statsd", binary, "statsd binary (default: next to this one)");
    app.add_option("--sync", sync, "statsd's --sync: full or normal")->check(CLI::IsMember({"full", "normal"}));
    CLI11_PARSE(app, argc, argv);
    signal(SIGPIPE, SIG_IGN);

    const Outcome bare = MeasureBareLibrary(clients, seconds);
    Print("bare library, no-delay sockets", bare);

    std::error_code ec;
    const fs::path dir = fs::temp_directory_path() / ("statsd_load." + std::to_string(getpid()));
    fs::create_directories(dir, ec);
    const fs::path db = dir / "stats.db";
    int status = 0;
    {
        Statsd statsd(binary, db, sync);
        if (statsd.Port() <= 0 || !Register(statsd.Port(), clients)) {
            std::fprintf(stderr, "statsd_load: statsd at %s did not start or refused registrations\n", binary.c_str());
            fs::remove_all(dir, ec);
            return 1;
        }
        const Outcome service = RunClients(statsd.Port(), clients, seconds);
        Print(("statsd, --sync " + sync).c_str(), service);
        std::printf("statsd / bare library: %.3f of the reports per second, %.1fx the median latency\n",
                    service.perSecond / bare.perSecond, bare.p50 > 0 ? service.p50 / bare.p50 : 0.0);
        if (!statsd.Stop()) std::fprintf(stderr, "statsd_load: statsd did not stop cleanly\n");

        long long accepted = 0, missing = 0, extra = 0;
        const std::vector<long long> stored = StoredSeconds(db, clients);
        for (int c = 0; c < clients; ++c) {
            const long long want = service.accepted[static_cast<std::size_t>(c)];
            const long long have = stored[static_cast<std::size_t>(c)];
            accepted += want;
            // A report whose answer failed may still be stored; an answered one must be.
            missing += std::max(0LL, want - have);
            extra += std::max(0LL, have - want);
        }
        std::printf("stored: %lld accepted reports, %lld missing, %lld stored beyond the accepted (failed answers)\n",
                    accepted, missing, extra);
        status = missing == 0 && extra <= service.failed ? 0 : 1;
    }
    fs::remove_all(dir, ec);
    return status;
}
