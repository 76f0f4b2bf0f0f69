// Several statsd processes on one PostgreSQL database, and what a lost database or a killed process does.
#include "RawHttp.h"
#include "StatsdProcess.h"

#include <ExecSql.h>
#include <PgCluster.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, long long> ReadReport(const std::string& db) {
    std::map<std::string, long long> stored;
    std::istringstream report(StatsdProcess::Report(db));
    for (std::string line; std::getline(report, line);)
        stored[line.substr(0, line.rfind(' '))] = std::stoll(line.substr(line.rfind(' ') + 1));
    return stored;
}

std::string ReportBody(const std::string& id, int seconds) {
    return json{{"idAndDate", id}, {"onlineTime", seconds}}.dump();
}

// A password in the database address never reaches the log, whichever way it is written.
TEST(StatsdDatabaseAddress, PasswordIsMaskedInTheLog) {
    ASSERT_TRUE(std::filesystem::exists(StatsdProcess::Binary()));
    struct Case {
        const char* name;
        std::string uri;
        std::string shown;  // what the log line carries instead
    };
    // Port 1 on loopback: nothing listens, so statsd logs the address it could not open and exits.
    const Case cases[] = {
        {"in the user part", "postgresql://stats:Hunter2pw@127.0.0.1:1/stats",
         "postgresql://stats:***@127.0.0.1:1/stats"},
        {"as a parameter", "postgres://stats@127.0.0.1:1/stats?sslmode=disable&password=Hunter2pw",
         "postgres://stats@127.0.0.1:1/stats?sslmode=disable&password=***"},
        {"with an at sign in it", "postgresql://stats:Hun@ter2pw@127.0.0.1:1/stats",
         "postgresql://stats:***@127.0.0.1:1/stats"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto log = dir.Path() / "stderr.txt";
        StatsdProcess server(c.uri, {}, log);
        EXPECT_FALSE(server.Started());
        EXPECT_EQ(server.Wait(), 1);
        const std::string text = ReadFile(log);
        EXPECT_EQ(text.find("Hunter2pw"), std::string::npos) << text;
        EXPECT_EQ(text.find("ter2pw"), std::string::npos) << text;
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    }
}

class StatsdClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(StatsdProcess::Binary()));
        if (PgCluster::FindServerBinaries().empty())
            GTEST_SKIP() << "PostgreSQL's server programs are not installed under /usr/lib/postgresql "
                            "(tools/deps.sh installs them): several processes on one database are not tested";
        cluster_ = std::make_unique<PgCluster>();
        ASSERT_TRUE(cluster_->Running()) << cluster_->Error();
    }

    std::unique_ptr<PgCluster> cluster_;
};

// The database going away costs the reports made meanwhile an error answer, never a 200; once it is back,
// the same process stores again without a restart.
TEST_F(StatsdClusterTest, LostDatabaseAnswersFailuresAndTheServiceRecovers) {
    StatsdProcess server(cluster_->Uri());
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    RawHttp http(server.Port());
    ASSERT_EQ(http.Post("/wz/insert", R"({"id":"p"})").status, 200);
    ASSERT_EQ(http.Post("/wz/addOnLineTime", ReportBody("p", 10)).status, 200);

    ASSERT_TRUE(cluster_->Stop());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(http.Post("/wz/addOnLineTime", ReportBody("p", 100)).status, 500);
    const std::string metrics = http.Get("/metrics").body;
    EXPECT_NE(metrics.find("statsd_reports_refused_total{reason=\"store_failed\"} 3"), std::string::npos) << metrics;

    ASSERT_TRUE(cluster_->Start()) << cluster_->Error();
    EXPECT_EQ(http.Post("/wz/addOnLineTime", ReportBody("p", 5)).status, 200);
    EXPECT_EQ(ReadReport(cluster_->Uri()), (std::map<std::string, long long>{{"p", 15}}));
}

// The same new players registering through three processes at once: each gets one row, and every process
// answers 200 with that row (a second insert of an id waits for the first and then finds it).
TEST_F(StatsdClusterTest, OnePlayerRegisteringAtSeveralProcessesAtOnceGetsOneRow) {
    constexpr int kProcesses = 3;
    constexpr int kPlayers = 40;
    std::vector<std::unique_ptr<StatsdProcess>> servers;
    for (int p = 0; p < kProcesses; ++p) {
        servers.push_back(std::make_unique<StatsdProcess>(cluster_->Uri()));
        ASSERT_TRUE(servers.back()->Started()) << servers.back()->FirstLine();
    }
    std::vector<std::vector<std::string>> regTimes(kProcesses);
    std::atomic<int> refused{0};
    std::vector<std::thread> clients;
    for (int p = 0; p < kProcesses; ++p) {
        clients.emplace_back([&, p] {
            RawHttp http(servers[p]->Port());
            for (int i = 0; i < kPlayers; ++i) {
                const RawHttp::Answer a = http.Post("/wz/insert", json{{"id", "r" + std::to_string(i)}}.dump());
                if (a.status != 200) {
                    ++refused;
                    continue;
                }
                regTimes[p].push_back(json::parse(a.body).value("regTime", ""));
                if (http.Post("/wz/addOnLineTime", ReportBody("r" + std::to_string(i), 1)).status != 200) ++refused;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(refused.load(), 0);
    for (int p = 1; p < kProcesses; ++p) EXPECT_EQ(regTimes[p], regTimes[0]) << "process " << p;
    const std::map<std::string, long long> stored = ReadReport(cluster_->Uri());
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kPlayers));
    for (const auto& [id, seconds] : stored) EXPECT_EQ(seconds, kProcesses) << id;
}

// Three processes share one database; two clients report for each player, through different processes at
// once, and one process is killed midway. Every report answered 200 is stored exactly once: the totals are
// the answered seconds plus, at most, the reports cut off unanswered by the kill.
TEST_F(StatsdClusterTest, ThreeProcessesKeepExactTotalsWhenOneIsKilled) {
    constexpr int kProcesses = 3;
    constexpr int kPlayers = 12;
    constexpr int kClients = 24;
    std::vector<std::unique_ptr<StatsdProcess>> servers;
    for (int p = 0; p < kProcesses; ++p) {
        servers.push_back(std::make_unique<StatsdProcess>(cluster_->Uri()));
        ASSERT_TRUE(servers.back()->Started()) << servers.back()->FirstLine();
    }
    {
        RawHttp http(servers[0]->Port());
        for (int p = 0; p < kPlayers; ++p)
            ASSERT_EQ(http.Post("/wz/insert", json{{"id", "p" + std::to_string(p)}}.dump()).status, 200);
    }
    std::vector<int> ports;
    for (const auto& s : servers) ports.push_back(s->Port());

    struct Tally {
        long long answered = 0;  // seconds answered 200
        long long cut = 0;       // seconds sent without an answer
        int answeredByKilled = 0;
    };
    std::vector<Tally> tallies(kClients);
    // Reports answered 200 by each client before and after the kill. Phases end on these counts, not on a
    // clock: every client has been served through the kill and after it, however slow the machine is.
    std::vector<std::atomic<int>> before(kClients), after(kClients);
    std::atomic<bool> killed{false}, stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            const std::string id = "p" + std::to_string(c % kPlayers);  // c and c + 12 share a player
            const int seconds = 1 + c % 5;
            int target = c % kProcesses;
            auto http = std::make_unique<RawHttp>(ports[target], 2.0);
            while (!stop) {
                const bool wasBefore = !killed;
                const int status = http->Post("/wz/addOnLineTime", ReportBody(id, seconds)).status;
                if (status == 200) {
                    tallies[c].answered += seconds;
                    if (target == 0 && wasBefore) ++tallies[c].answeredByKilled;
                    ++(wasBefore ? before[c] : after[c]);
                    continue;
                }
                tallies[c].cut += seconds;
                // As a proxy would: the next report goes to the next process.
                target = (target + 1) % kProcesses;
                http = std::make_unique<RawHttp>(ports[target], 2.0);
            }
        });
    }
    // Waits until every client has five answers in counts, or a minute has gone.
    auto waitForAnswers = [](const std::vector<std::atomic<int>>& counts) {
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < giveUp &&
               !std::all_of(counts.begin(), counts.end(), [](const std::atomic<int>& n) { return n >= 5; }))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    waitForAnswers(before);
    servers[0]->Kill();
    killed = true;
    EXPECT_EQ(servers[0]->Wait(), -1);
    waitForAnswers(after);
    stop = true;
    for (auto& t : clients) t.join();
    servers.clear();

    std::map<std::string, Tally> byPlayer;
    int answeredByKilled = 0;
    for (int c = 0; c < kClients; ++c) {
        Tally& t = byPlayer["p" + std::to_string(c % kPlayers)];
        t.answered += tallies[c].answered;
        t.cut += tallies[c].cut;
        answeredByKilled += tallies[c].answeredByKilled;
    }
    EXPECT_GT(answeredByKilled, 0) << "the killed process served nothing before the kill";
    const std::map<std::string, long long> stored = ReadReport(cluster_->Uri());
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kPlayers));
    for (const auto& [id, t] : byPlayer) {
        SCOPED_TRACE(id);
        EXPECT_GT(t.answered, 0);
        EXPECT_GE(stored.at(id), t.answered) << "a report answered 200 was lost";
        EXPECT_LE(stored.at(id), t.answered + t.cut) << "a report was stored twice";
    }
}

}  // namespace
