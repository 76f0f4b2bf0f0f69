/*
 * Drives a real statsd process over loopback HTTP and compares its --report text with what the
 * posted requests should have left in the database. The ordinary requests go through Pump and a
 * CurlHttpClient, while DripClient uses a raw socket to hold a request unfinished from a second
 * address. Each test has its own temporary folder, so no totals carry over between tests. Since
 * the report is compared as whole text, an extra player or a report counted twice fails as surely
 * as a lost one.
 */
#include "NetTestUtil.h"
#include "StatsdProcess.h"

#include "platform/net/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A client that sends a request line and then one header line every 200 ms, from its own loopback address,
// until the server closes on it; Seconds() is how long the server let it hold the connection, Answered()
// whether the server said anything before closing (a refused connection is closed in silence).
class DripClient {
public:
    DripClient(int port, const char* from) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        // Binding before connecting sets the source address the server sees; the local port is
        // left 0, so the system picks one. If either call fails no thread starts and Seconds()
        // stays at -1, which the test's check for at least 0 turns into a failure.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            return;
        }
        thread_ = std::thread([this] { Drip(); });
    }
    // The thread uses fd_ until it ends, so it is stopped and joined before the close. The join
    // can take about 200 ms, the time one recv may wait.
    ~DripClient() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    DripClient(const DripClient&) = delete;
    DripClient& operator=(const DripClient&) = delete;

    [[nodiscard]] double Seconds() const { return seconds_; }  // < 0 while the server keeps it
    [[nodiscard]] bool Answered() const { return answered_; }

private:
    // The receive timeout does two jobs: it paces the header lines and it notices the server's
    // close. A timeout (EAGAIN or EWOULDBLOCK) means the connection is still open and another line
    // is due; 0 bytes or another error means the server has ended it. The blank line that would
    // complete the headers is not sent, so the server never has a whole request.
    void Drip() {
        const auto start = Clock::now();
        const std::string first = "POST /wz/insert HTTP/1.1\r\nHost: x\r\n";
        bool open = ::send(fd_, first.data(), first.size(), MSG_NOSIGNAL) > 0;
        while (open && !stop_) {
            timeval wait{0, 200'000};
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char byte = 0;
            const ssize_t got = ::recv(fd_, &byte, 1, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) break;
            if (got > 0) answered_ = true;
            // 11 is the length of the header line with its CR and LF. MSG_NOSIGNAL makes a send on
            // a closed connection return an error; otherwise SIGPIPE could end the whole test
            // process.
            open = ::send(fd_, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL) > 0;
        }
        // Written only when the connection ended by itself, so a client stopped by its destructor
        // keeps -1.
        if (!stop_) seconds_ = std::chrono::duration<double>(Clock::now() - start).count();
    }

    int fd_ = -1;
    std::thread thread_;
    // Atomic because the test thread reads the results, and sets stop_, while Drip() is still
    // running.
    std::atomic<bool> stop_{false};
    std::atomic<double> seconds_{-1.0};
    std::atomic<bool> answered_{false};
};

class StatsdTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(StatsdProcess::Binary()))
            << "build the statsd target first: " << StatsdProcess::Binary();
    }

    // A missing answer is recorded as a failure here, but the test goes on with a default
    // response, so callers can look at the result without testing for empty.
    engine::HttpResponse Post(const StatsdProcess& server, const std::string& op, const std::string& body) {
        auto r = Pump(client, JsonPost(server.Url("http", op), body));
        EXPECT_TRUE(r.has_value()) << "no answer for " << op;
        return r.value_or(engine::HttpResponse{});
    }

    TempDir dir;
    platform::CurlHttpClient client;
};

TEST_F(StatsdTest, RegisteredPlayerCollectsReportedSecondsAcrossRestarts) {
    const auto db = dir.Path() / "stats.db";
    std::string regTime;
    {
        // The inner scope ends this server, and its destructor waits for the exit, before the
        // second one opens the same database.
        StatsdProcess server(db);
        ASSERT_TRUE(server.Started()) << server.FirstLine();
        const engine::HttpResponse reg =
            Post(server, "insert", R"({"id":"tintmaze-p1","origin":"x","cash":99,"region":"DE"})");
        ASSERT_TRUE(reg.ok) << reg.error;
        const json answer = json::parse(reg.body);
        EXPECT_EQ(answer.at("id"), "tintmaze-p1");
        EXPECT_EQ(answer.at("origin"), "default");  // the service decides origin and cash
        EXPECT_EQ(answer.at("cash"), 0);
        regTime = answer.at("regTime").get<std::string>();
        EXPECT_FALSE(regTime.empty());
        // 0 is a valid report. These add up to 60, and the 15 sent after the restart makes the 75
        // expected at the end.
        for (const int seconds : {0, 15, 45}) {
            const engine::HttpResponse r =
                Post(server, "addOnLineTime", json{{"idAndDate", "tintmaze-p1"}, {"onlineTime", seconds}}.dump());
            EXPECT_TRUE(r.ok) << r.error;
        }
    }
    StatsdProcess again(db);
    ASSERT_TRUE(again.Started());
    const engine::HttpResponse reg =
        Post(again, "insert", R"({"id":"tintmaze-p1","origin":"default","cash":0,"region":"US"})");
    ASSERT_TRUE(reg.ok);
    EXPECT_EQ(json::parse(reg.body).at("regTime"), regTime);  // a known player keeps its first registration
    EXPECT_TRUE(Post(again, "addOnLineTime", R"({"idAndDate":"tintmaze-p1","onlineTime":15})").ok);
    // The service is still running here, so a report it has answered must already be readable from
    // the database by another process.
    EXPECT_EQ(StatsdProcess::Report(db), "tintmaze-p1 75\n");
}

TEST_F(StatsdTest, FortySlowClientsFromOneAddressDoNotHoldUpTheOthers) {
    // The limit per address is half the thread count: even if each slow connection ties up a
    // thread, eight remain for the other address.
    StatsdProcess server(dir.Path() / "stats.db",
                         {"--threads", "16", "--max-per-address", "8", "--request-seconds", "1"});
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    std::vector<std::unique_ptr<DripClient>> slow;
    for (int i = 0; i < 40; ++i) slow.push_back(std::make_unique<DripClient>(server.Port(), "127.0.0.2"));
    // Gives the slow clients time to connect first, yet is far below the one-second budget, so the
    // admitted ones are still dripping when measuring starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // Another client keeps registering while the slow ones drip.
    double worst = 0.0;
    const auto until = Clock::now() + std::chrono::milliseconds(2500);
    for (int i = 0; Clock::now() < until; ++i) {
        const auto start = Clock::now();
        const engine::HttpResponse r = Post(server, "insert", json{{"id", "p" + std::to_string(i)}}.dump());
        EXPECT_TRUE(r.ok) << r.error;
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LT(worst, 1.0) << "a request waited behind the slow clients";
    // Eight are admitted and cut at their one-second budget, the other 32 refused on arrival; none keeps
    // dripping for long.
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    // A negative Seconds() marks a client still connected. The deadline keeps a server that never
    // closes from hanging the test; the checks below then report it.
    while (Clock::now() < giveUp && std::any_of(slow.begin(), slow.end(), [](auto& c) { return c->Seconds() < 0; }))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int refused = 0;
    for (const auto& c : slow) {
        EXPECT_GE(c->Seconds(), 0.0);
        EXPECT_LT(c->Seconds(), 3.0);
        // An admitted client must get at least one byte before it is cut, or it would count as
        // refused too: 40 clients less 8 admitted leaves 32.
        refused += c->Answered() ? 0 : 1;
    }
    EXPECT_EQ(refused, 32);
}

// Many keep-alive clients at once: their reports share commits, and every report answered 200 is stored.
TEST_F(StatsdTest, ConcurrentReportsAreAllStoredOnce) {
    const auto db = dir.Path() / "stats.db";
    constexpr int kClients = 8;
    constexpr int kReports = 60;
    std::atomic<int> accepted{0};
    {
        StatsdProcess server(db);
        ASSERT_TRUE(server.Started()) << server.FirstLine();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&server, &accepted, c] {
                // Each thread posts and polls through a client of its own, so no answer is
                // delivered on another thread's poll.
                platform::CurlHttpClient own;
                const std::string id = "player" + std::to_string(c);
                if (!Pump(own, JsonPost(server.Url("http", "insert"), json{{"id", id}}.dump()))->ok) return;
                for (int i = 0; i < kReports; ++i) {
                    const auto r = Pump(own, JsonPost(server.Url("http", "addOnLineTime"),
                                                      json{{"idAndDate", id}, {"onlineTime", 2}}.dump()));
                    if (r && r->ok) ++accepted;
                }
            });
        }
        for (auto& t : clients) t.join();
    }
    // 8 clients with 60 reports each give 480 accepted; at 2 seconds a report, each player's line
    // must read 120. The lines are expected in order of player number.
    EXPECT_EQ(accepted.load(), kClients * kReports);
    std::string expected;
    for (int c = 0; c < kClients; ++c)
        expected += "player" + std::to_string(c) + " " + std::to_string(2 * kReports) + "\n";
    EXPECT_EQ(StatsdProcess::Report(db), expected);
}

TEST_F(StatsdTest, BadRequestsAreRefusedAndChangeNothing) {
    const auto db = dir.Path() / "stats.db";
    StatsdProcess server(db);
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    ASSERT_TRUE(Post(server, "insert", R"({"id":"known","origin":"default","cash":0,"region":"US"})").ok);

    struct Case {
        const char* name;
        const char* op;
        std::string body;
        long status;
    };
    // 400 is for requests that are malformed or out of range, 404 for well-formed ones naming a
    // player who isn't registered. The bad seconds are sent for the registered player, so only the
    // value can be the reason for refusal. The quoted id must be looked up literally: read as part
    // of a query, it would match "known".
    const Case cases[] = {
        {"not json", "insert", "{{{", 400},
        {"json but not an object", "insert", "[1,2]", 400},
        {"id missing", "insert", R"({"origin":"default"})", 400},
        {"id empty", "insert", R"({"id":""})", 400},
        {"id with a newline", "insert", "{\"id\":\"a\\nb 5\"}", 400},
        {"id too long", "insert", json{{"id", std::string(300, 'a')}}.dump(), 400},
        {"id a number", "insert", R"({"id":5})", 400},
        {"region not text", "insert", R"({"id":"r","region":7})", 400},
        {"body over 16 KiB", "insert", json{{"id", "big"}, {"pad", std::string(20000, 'p')}}.dump(), 400},
        {"body of megabytes", "addOnLineTime", std::string(3u << 20, ' '), 400},
        {"seconds missing", "addOnLineTime", R"({"idAndDate":"known"})", 400},
        {"seconds as text", "addOnLineTime", R"({"idAndDate":"known","onlineTime":"15"})", 400},
        {"seconds fractional", "addOnLineTime", R"({"idAndDate":"known","onlineTime":1.5})", 400},
        {"seconds negative", "addOnLineTime", R"({"idAndDate":"known","onlineTime":-15})", 400},
        {"seconds beyond a year", "addOnLineTime", R"({"idAndDate":"known","onlineTime":99999999999})", 400},
        {"seconds beyond 64 bits", "addOnLineTime", R"({"idAndDate":"known","onlineTime":18446744073709551615})", 400},
        {"quote in id is just text", "addOnLineTime", R"({"idAndDate":"known' OR '1'='1","onlineTime":5})", 404},
        {"unknown player", "addOnLineTime", R"({"idAndDate":"nobody","onlineTime":15})", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::HttpResponse r = Post(server, c.op, c.body);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status) << r.body;
    }
    // The service is still up and the database holds only the good registration.
    EXPECT_TRUE(Post(server, "addOnLineTime", R"({"idAndDate":"known","onlineTime":15})").ok);
    // Exactly the 15 seconds of the good report: a stored bad value would change the sum, and a
    // wrongly accepted id would add a line.
    EXPECT_EQ(StatsdProcess::Report(db), "known 15\n");
}

}  // namespace
