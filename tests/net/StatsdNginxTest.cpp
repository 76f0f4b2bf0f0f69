// The statistics service behind the shipped nginx site: slow clients wait in nginx, not in statsd's workers.
#include "PgCluster.h"
#include "RawHttp.h"
#include "StatsdProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string NginxBinary() {
    for (const char* path : {"/usr/sbin/nginx", "/usr/bin/nginx"})
        if (std::filesystem::exists(path)) return path;
    return {};
}

// Many clients, each from its own loopback address, that send a request line and then one header line every
// dripSeconds, never finishing their request. One thread drives them all.
class SlowCrowd {
public:
    SlowCrowd(int port, int count, double dripSeconds) : drip_(dripSeconds) {
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            const std::string from = "127.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
            inet_pton(AF_INET, from.c_str(), &local.sin_addr);
            sockaddr_in server{};
            server.sin_family = AF_INET;
            server.sin_port = htons(static_cast<uint16_t>(port));
            inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
            const std::string start = "POST /wz/insert HTTP/1.1\r\nHost: x\r\n";
            if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
                ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0 ||
                ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) <= 0) {
                ::close(fd);
                continue;
            }
            fds_.push_back(fd);
        }
        thread_ = std::thread([this] { Drip(); });
    }
    ~SlowCrowd() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (const int fd : fds_) ::close(fd);
    }
    SlowCrowd(const SlowCrowd&) = delete;
    SlowCrowd& operator=(const SlowCrowd&) = delete;

    [[nodiscard]] int Connected() const { return static_cast<int>(fds_.size()); }
    // Clients the server has not closed nor answered: they are still being held, as a slow client wants.
    [[nodiscard]] int StillHeld() const {
        int held = 0;
        for (const int fd : fds_) {
            pollfd p{fd, POLLIN, 0};
            held += ::poll(&p, 1, 0) == 0 ? 1 : 0;
        }
        return held;
    }

private:
    void Drip() {
        auto next = Clock::now();
        while (!stop_) {
            if (Clock::now() >= next) {
                for (const int fd : fds_) (void)::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL | MSG_DONTWAIT);
                next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(drip_));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    double drip_ = 2.0;
    std::vector<int> fds_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

class StatsdNginxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(StatsdProcess::Binary()));
        if (NginxBinary().empty()) GTEST_SKIP() << "nginx is not installed (tools/deps.sh installs it): not tested";
        // Under root nginx's workers run as nobody, who must reach the prefix folder.
        ::chmod(dir.Path().c_str(), 0755);
    }
    void TearDown() override {
        std::ifstream pidFile(dir.Path() / "nginx" / "nginx.pid");
        pid_t pid = 0;
        if (pidFile >> pid && pid > 0) {
            ::kill(pid, SIGTERM);
            for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Runs the shipped script; the port nginx listens on, or 0.
    int StartNginx(int statsdPort) {
        const int port = FreeLoopbackPort();
        // The fixtures sit at tests/fixtures of the source tree.
        const std::string script = (std::filesystem::path(TINTMAZE_FIXTURES).parent_path().parent_path() /
                                    "tools/statsd/deploy/behind-nginx.sh")
                                       .string();
        const std::string command = "'" + script + "' " + std::to_string(port) + " " + std::to_string(statsdPort) +
                                    " '" + (dir.Path() / "nginx").string() + "' 2>&1";
        return std::system(command.c_str()) == 0 ? port : 0;
    }

    TempDir dir;
};

TEST_F(StatsdNginxTest, FourHundredSlowClientsFromDistinctAddressesLeaveANormalClientServed) {
    StatsdProcess statsd(dir.Path() / "stats.db", {"--max-per-address", "4096"});
    ASSERT_TRUE(statsd.Started()) << statsd.FirstLine();
    const int port = StartNginx(statsd.Port());
    ASSERT_GT(port, 0) << "behind-nginx.sh failed";
    {
        RawHttp setup(port);
        ASSERT_EQ(setup.Post("/wz/insert", R"({"id":"normal"})").status, 200);
    }

    // Three times statsd's worker pool: straight at statsd, these would hold every worker.
    SlowCrowd crowd(port, 400, 2.0);
    ASSERT_EQ(crowd.Connected(), 400);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    double worst = 0.0;
    int probes = 0;
    const auto until = Clock::now() + std::chrono::milliseconds(2000);
    while (Clock::now() < until) {
        const auto start = Clock::now();
        RawHttp probe(port, 3.0);  // a new connection each time, as a new player would come
        EXPECT_EQ(probe.Post("/wz/addOnLineTime", R"({"idAndDate":"normal","onlineTime":1})").status, 200);
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        ++probes;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::printf("behind nginx with 400 slow clients: the slowest of %d probes took %.3f s\n", probes, worst);
    EXPECT_LT(worst, 1.0) << "a probe waited behind the slow clients";
    // The crowd was really there the whole time: nginx still holds (nearly) all of it.
    EXPECT_GE(crowd.StillHeld(), 390);
    EXPECT_EQ(StatsdProcess::Report(dir.Path() / "stats.db"), "normal " + std::to_string(probes) + "\n");
}

// What the site refuses before statsd sees it.
TEST_F(StatsdNginxTest, SiteRefusesWhatStatsdNeverServes) {
    StatsdProcess statsd(dir.Path() / "stats.db", {"--max-per-address", "4096"});
    ASSERT_TRUE(statsd.Started()) << statsd.FirstLine();
    const int port = StartNginx(statsd.Port());
    ASSERT_GT(port, 0) << "behind-nginx.sh failed";
    struct Case {
        const char* name;
        const char* method;
        std::string path;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"registration passes", "POST", "/wz/insert", R"({"id":"p"})", 200},
        {"metrics stay on the loopback port", "GET", "/metrics", "", 404},
        {"GET on an operation", "GET", "/wz/insert", "", 403},
        {"body over 16 KiB", "POST", "/wz/insert", std::string(20000, ' '), 413},
        {"outside the service path", "POST", "/other", "{}", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawHttp http(port);
        const RawHttp::Answer a = std::string(c.method) == "GET" ? http.Get(c.path) : http.Post(c.path, c.body);
        EXPECT_EQ(a.status, c.status) << a.body;
    }
    EXPECT_EQ(StatsdProcess::Report(dir.Path() / "stats.db"), "p 0\n");
}

}  // namespace
