// statsd_load: closed-loop load generator for the statistics service, on loopback only.
//
//   statsd_load [--clients N] [--seconds S] [--statsd PATH] [--sync full|normal]
//       N keep-alive clients (32) each send one report, wait for its answer and send the next, for S seconds
//       (5), first against a bare server of the same HTTP library (no-delay sockets, a fixed answer, no
//       store), then against a statsd it starts on a fresh database. It prints reports per second and latency
//       percentiles for both and their ratio, then stops statsd and checks that the database holds every
//       report that was answered 200. Exit 0 when it does, 1 when a report is missing or statsd fails.
//       --sync is handed to statsd (full: a report is answered once it is on disk).
//
//   statsd_load --postgres-processes N [--kill-one] [--clients N] [--seconds S]
//       after the bare library and the SQLite statsd, starts a throwaway PostgreSQL server (fsync on) and N
//       statsd processes on it; client c reports to process c mod N and moves to the next process when an
//       answer fails, as a proxy in front would. --kill-one kills process 0 with SIGKILL halfway through.
//       Prints their summed reports per second against the SQLite statsd's, then checks that the database
//       holds every report answered 200 exactly once (a report cut off unanswered may or may not be stored).

#include <PgCluster.h>
#include <httplib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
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
    std::vector<long long> cut;                         // reports per client sent without an answer
    long long failed = 0;
};

double Percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
}

std::string ReportBody(int client) {
    return R"({"idAndDate":"load-)" + std::to_string(client) + R"(","onlineTime":1})";
}

// Every client sends its next report as soon as the last one is answered. Client c starts on ports[c mod
// size] and moves on to the next port when an answer fails. midway runs once, halfway through.
Outcome RunClients(const std::vector<int>& ports, int clients, double seconds,
                   const std::function<void()>& midway = nullptr) {
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    Outcome outcome;
    outcome.accepted.assign(static_cast<std::size_t>(clients), 0);
    outcome.cut.assign(static_cast<std::size_t>(clients), 0);
    std::atomic<long long> failed{0};
    std::atomic<long long> warm{0};
    std::atomic<bool> go{false};
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Clock::time_point end;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            std::size_t target = static_cast<std::size_t>(c) % ports.size();
            auto connect = [&target, &ports] {
                auto client = std::make_unique<httplib::Client>("127.0.0.1", ports[target]);
                client->set_keep_alive(true);
                client->set_tcp_nodelay(true);
                client->set_read_timeout(5);
                return client;
            };
            auto client = connect();
            const std::string body = ReportBody(c);
            auto& mine = latencies[static_cast<std::size_t>(c)];
            mine.reserve(1 << 16);
            // Connected before the clock starts: a burst of connects overflows the listen backlog, and the
            // retried handshake would be timed as a one-second report.
            const httplib::Result first = client->Post("/wz/addOnLineTime", body, "application/json");
            if (first && first->status == 200) {
                ++outcome.accepted[static_cast<std::size_t>(c)];
            } else {
                ++failed;
            }
            ++warm;
            while (!go) std::this_thread::yield();
            while (Clock::now() < end) {
                const auto start = Clock::now();
                const httplib::Result r = client->Post("/wz/addOnLineTime", body, "application/json");
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (r && r->status == 200) {
                    ++outcome.accepted[static_cast<std::size_t>(c)];
                } else {
                    ++failed;
                    if (!r) ++outcome.cut[static_cast<std::size_t>(c)];
                    target = (target + 1) % ports.size();
                    client = connect();
                }
            }
        });
    }
    while (warm < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = Clock::now();
    end = start + length;
    go = true;
    if (midway) {
        std::this_thread::sleep_until(start + length / 2);
        midway();
    }
    for (auto& t : threads) t.join();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    long long answered = 0;
    for (const long long a : outcome.accepted) answered += a;
    outcome.perSecond = static_cast<double>(answered) / took;  // reports answered 200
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
    const Outcome o = RunClients({port}, clients, seconds);
    server.stop();
    listener.join();
    return o;
}

// A statsd child on a fresh database; Port() is 0 when it did not come up.
class Statsd {
public:
    Statsd(const std::string& binary, const std::string& db, const std::string& sync) {
        int out[2] = {-1, -1};
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // --sync only when asked for, so an older statsd without the option can be measured too.
        // Every client comes from 127.0.0.1: the per-address cap would turn most of them away.
        std::vector<std::string> args = {binary, "--db", db, "--port", "0", "--max-per-address", "4096"};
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
    void Kill() {
        if (pid_ > 0) kill(pid_, SIGKILL);
    }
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

// Seconds per player as the database holds them after statsd stopped, read through statsd --report.
std::vector<long long> StoredSeconds(const std::string& binary, const std::string& db, int clients) {
    std::vector<long long> seconds(static_cast<std::size_t>(clients), -1);
    const std::string command = "'" + binary + "' --report --db '" + db + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return seconds;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        int client = -1;
        long long total = 0;
        if (std::sscanf(line, "load-%d %lld", &client, &total) == 2 && client >= 0 && client < clients)
            seconds[static_cast<std::size_t>(client)] = total;
    }
    pclose(pipe);
    return seconds;
}

// Every report answered 200 stored once: the database holds at least the answered reports, and beyond them
// no more than the reports whose answer never came.
bool CheckStored(const std::string& binary, const std::string& db, const Outcome& run, int clients) {
    long long accepted = 0, missing = 0, extra = 0, cut = 0;
    const std::vector<long long> stored = StoredSeconds(binary, db, clients);
    for (int c = 0; c < clients; ++c) {
        const long long want = run.accepted[static_cast<std::size_t>(c)];
        const long long have = stored[static_cast<std::size_t>(c)];
        accepted += want;
        cut += run.cut[static_cast<std::size_t>(c)];
        missing += std::max(0LL, want - have);
        extra += std::max(0LL, have - want);
    }
    std::printf("stored: %lld accepted reports, %lld missing, %lld stored beyond the accepted (of %lld unanswered)\n",
                accepted, missing, extra, cut);
    return missing == 0 && extra <= cut;
}

std::string DefaultStatsd() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "statsd").string();
}

// N statsd processes on one throwaway PostgreSQL server under the same load; false when the check fails.
bool MeasurePostgres(const std::string& binary, int processes, bool killOne, int clients, double seconds,
                     const Outcome& sqlite) {
    PgCluster cluster(PgCluster::Options{.durable = true});
    if (!cluster.Running()) {
        std::fprintf(stderr, "statsd_load: no PostgreSQL server: %s\n", cluster.Error().c_str());
        return false;
    }
    std::vector<std::unique_ptr<Statsd>> servers;
    std::vector<int> ports;
    for (int p = 0; p < processes; ++p) {
        servers.push_back(std::make_unique<Statsd>(binary, cluster.Uri(), "full"));
        ports.push_back(servers.back()->Port());
        if (ports.back() <= 0) {
            std::fprintf(stderr, "statsd_load: statsd on PostgreSQL did not start\n");
            return false;
        }
    }
    if (!Register(ports[0], clients)) return false;
    const Outcome run = RunClients(ports, clients, seconds,
                                   killOne ? std::function<void()>([&servers] { servers[0]->Kill(); }) : nullptr);
    const std::string name = std::to_string(processes) + " statsd on PostgreSQL" + (killOne ? ", one killed" : "");
    Print(name.c_str(), run);
    std::printf("%s / one statsd on SQLite: %.3f of the reports per second\n", name.c_str(),
                run.perSecond / sqlite.perSecond);
    servers.clear();
    return CheckStored(binary, cluster.Uri(), run, clients);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Closed-loop load on statsd against the bare HTTP library (127.0.0.1 only)"};
    int clients = 32;
    double seconds = 5.0;
    std::string binary = DefaultStatsd();
    std::string sync = "full";
    int processes = 0;
    bool killOne = false;
    app.add_option("--clients", clients, "keep-alive clients")->check(CLI::Range(1, 256));
    app.add_option("--seconds", seconds, "length of each measurement")->check(CLI::Range(0.1, 120.0));
    app.add_option("--statsd", binary, "statsd binary (default: next to this one)");
    app.add_option("--sync", sync, "statsd's --sync: full or normal")->check(CLI::IsMember({"full", "normal"}));
    app.add_option("--postgres-processes", processes, "also measure N statsd on one PostgreSQL database")
        ->check(CLI::Range(1, 16));
    app.add_flag("--kill-one", killOne, "kill one of the PostgreSQL-backed statsd halfway (SIGKILL)");
    CLI11_PARSE(app, argc, argv);
    signal(SIGPIPE, SIG_IGN);

    const Outcome bare = MeasureBareLibrary(clients, seconds);
    Print("bare library, no-delay sockets", bare);

    std::error_code ec;
    const fs::path dir = fs::temp_directory_path() / ("statsd_load." + std::to_string(getpid()));
    fs::create_directories(dir, ec);
    const std::string db = (dir / "stats.db").string();
    bool ok = true;
    Outcome service;
    {
        Statsd statsd(binary, db, sync);
        if (statsd.Port() <= 0 || !Register(statsd.Port(), clients)) {
            std::fprintf(stderr, "statsd_load: statsd at %s did not start or refused registrations\n", binary.c_str());
            fs::remove_all(dir, ec);
            return 1;
        }
        service = RunClients({statsd.Port()}, clients, seconds);
        Print(("statsd, --sync " + sync).c_str(), service);
        std::printf("statsd / bare library: %.3f of the reports per second, %.1fx the median latency\n",
                    service.perSecond / bare.perSecond, bare.p50 > 0 ? service.p50 / bare.p50 : 0.0);
        if (!statsd.Stop()) std::fprintf(stderr, "statsd_load: statsd did not stop cleanly\n");
    }
    ok = CheckStored(binary, db, service, clients);
    fs::remove_all(dir, ec);
    if (processes > 0) ok = MeasurePostgres(binary, processes, killOne, clients, seconds, service) && ok;
    return ok ? 0 : 1;
}
