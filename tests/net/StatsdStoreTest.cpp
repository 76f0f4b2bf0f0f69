// The statistics service on each of its stores: every case here runs once on a SQLite file and once on a
// throwaway PostgreSQL server.
#include "NetTestUtil.h"
#include "PromText.h"
#include "RawHttp.h"
#include "StatsdProcess.h"

#include "platform/net/CurlHttpClient.h"

#include <ExecSql.h>
#include <PgCluster.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace statsd_store_test {

using nlohmann::json;

enum class Store { Sqlite, Postgres };

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StatsdStoreTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(StatsdProcess::Binary()))
            << "build the statsd target first: " << StatsdProcess::Binary();
        if (GetParam() == Store::Postgres) {
            if (PgCluster::FindServerBinaries().empty())
                GTEST_SKIP() << "PostgreSQL's server programs are not installed under /usr/lib/postgresql "
                                "(tools/deps.sh installs them): the PostgreSQL store is not tested";
            cluster_ = std::make_unique<PgCluster>();
            ASSERT_TRUE(cluster_->Running()) << cluster_->Error();
        }
        db_ = FreshDatabase("stats");
    }

    // An empty database of its own: a file, or a database made on the cluster.
    std::string FreshDatabase(const std::string& name) {
        if (!cluster_) return (dir.Path() / (name + ".db")).string();
        std::string error;
        EXPECT_TRUE(ExecSql(cluster_->Uri(), "CREATE DATABASE " + name, error)) << error;
        return "postgresql://tintmaze@127.0.0.1:" + std::to_string(cluster_->Port()) + "/" + name;
    }

    engine::HttpResponse Post(const StatsdProcess& server, const std::string& op, const std::string& body) {
        auto r = Pump(client, JsonPost(server.Url("http", op), body));
        EXPECT_TRUE(r.has_value()) << "no answer for " << op;
        return r.value_or(engine::HttpResponse{});
    }

    TempDir dir;
    std::unique_ptr<PgCluster> cluster_;
    std::string db_;
    platform::CurlHttpClient client;
};

TEST_P(StatsdStoreTest, RegisteredPlayerCollectsReportedSecondsAcrossRestarts) {
    std::string regTime;
    {
        StatsdProcess server(db_);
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
        for (const int seconds : {0, 15, 45}) {
            const engine::HttpResponse r =
                Post(server, "addOnLineTime", json{{"idAndDate", "tintmaze-p1"}, {"onlineTime", seconds}}.dump());
            EXPECT_TRUE(r.ok) << r.error;
            EXPECT_EQ(json::parse(r.body).value("onlineTime", -1), seconds == 0 ? 0 : seconds == 15 ? 15 : 60);
        }
    }
    StatsdProcess again(db_);
    ASSERT_TRUE(again.Started());
    const engine::HttpResponse reg =
        Post(again, "insert", R"({"id":"tintmaze-p1","origin":"default","cash":0,"region":"US"})");
    ASSERT_TRUE(reg.ok);
    EXPECT_EQ(json::parse(reg.body).at("regTime"), regTime);  // a known player keeps its first registration
    EXPECT_TRUE(Post(again, "addOnLineTime", R"({"idAndDate":"tintmaze-p1","onlineTime":15})").ok);
    EXPECT_EQ(StatsdProcess::Report(db_), "tintmaze-p1 75\n");
}

// Many keep-alive clients at once: their reports share commits, and every report answered 200 is stored. Two
// clients report for each player, so one batch often holds several reports of one player.
TEST_P(StatsdStoreTest, ConcurrentReportsAreAllStoredOnce) {
    constexpr int kClients = 8;
    constexpr int kReports = 60;
    std::atomic<int> accepted{0};
    {
        StatsdProcess server(db_);
        ASSERT_TRUE(server.Started()) << server.FirstLine();
        for (int p = 0; p < kClients / 2; ++p)
            ASSERT_TRUE(Post(server, "insert", json{{"id", "player" + std::to_string(p)}}.dump()).ok);
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&server, &accepted, c] {
                RawHttp own(server.Port());
                const std::string body =
                    json{{"idAndDate", "player" + std::to_string(c / 2)}, {"onlineTime", 2}}.dump();
                for (int i = 0; i < kReports; ++i) accepted += own.Post("/wz/addOnLineTime", body).status == 200;
            });
        }
        for (auto& t : clients) t.join();
    }
    EXPECT_EQ(accepted.load(), kClients * kReports);
    std::string expected;
    for (int p = 0; p < kClients / 2; ++p)
        expected += "player" + std::to_string(p) + " " + std::to_string(2 * 2 * kReports) + "\n";
    EXPECT_EQ(StatsdProcess::Report(db_), expected);
}

TEST_P(StatsdStoreTest, BadRequestsAreRefusedAndChangeNothing) {
    StatsdProcess server(db_);
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    ASSERT_TRUE(Post(server, "insert", R"({"id":"known","origin":"default","cash":0,"region":"US"})").ok);

    struct Case {
        const char* name;
        const char* op;
        std::string body;
        long status;
    };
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
        {"array syntax in id is just text", "addOnLineTime", R"({"idAndDate":"known\",\"known","onlineTime":5})", 404},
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
    EXPECT_EQ(StatsdProcess::Report(db_), "known 15\n");
}

// Ids that mean something to SQL or to an array literal are stored and summed as the text they are.
TEST_P(StatsdStoreTest, IdsWithQuotesCommasAndBracesAreKeptAsText) {
    StatsdProcess server(db_);
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    const std::vector<std::string> ids = {R"(a"b)", "c,d", "{e}", "NULL", R"(back\slash)", "x' OR '1'='1"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Post(server, "insert", json{{"id", id}}.dump()).ok);
        const engine::HttpResponse r = Post(server, "addOnLineTime", json{{"idAndDate", id}, {"onlineTime", 7}}.dump());
        EXPECT_TRUE(r.ok) << r.body;
    }
    std::map<std::string, long long> stored;
    std::istringstream report(StatsdProcess::Report(db_));
    for (std::string line; std::getline(report, line);)
        stored[line.substr(0, line.rfind(' '))] = std::stoll(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(stored.size(), ids.size());
    for (const std::string& id : ids) EXPECT_EQ(stored[id], 7) << id;
}

// The schema is made or brought up to date at start under a version table; a database written by a newer
// statsd is left alone.
TEST_P(StatsdStoreTest, SchemaIsMigratedAtStartAndANewerOneIsRefused) {
    struct Case {
        const char* name;
        const char* layout;  // SQL run on the fresh database first
        bool starts;
        const char* report;  // --report afterwards
    };
    const Case cases[] = {
        {"empty database", "", true, ""},
        {"players table from before the version table",
         "CREATE TABLE players (id text PRIMARY KEY NOT NULL, origin text NOT NULL, cash bigint NOT NULL,"
         " region text NOT NULL, regTime text NOT NULL, onlineSeconds bigint NOT NULL DEFAULT 0);"
         "INSERT INTO players VALUES ('old', 'default', 0, 'US', '2026-01-01T00:00:00Z', 40)",
         true, "old 40\n"},
        {"written by a newer statsd",
         "CREATE TABLE statsd_schema (version integer NOT NULL);"
         "INSERT INTO statsd_schema VALUES (99)",
         false, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string db = FreshDatabase("layout" + std::to_string(n++));
        std::string error;
        if (*c.layout != '\0') {
            ASSERT_TRUE(ExecSql(db, c.layout, error)) << error;
        }
        const auto log = dir.Path() / "stderr.txt";
        StatsdProcess server(db, {}, log);
        EXPECT_EQ(server.Started(), c.starts) << server.FirstLine();
        if (!c.starts) {
            EXPECT_EQ(server.Wait(), 1);
            EXPECT_NE(ReadFile(log).find("schema version 99 is newer"), std::string::npos) << ReadFile(log);
            EXPECT_EQ(QuerySql(db, "SELECT max(version) FROM statsd_schema", error), "99");
            continue;
        }
        EXPECT_EQ(QuerySql(db, "SELECT max(version) FROM statsd_schema", error), "1") << error;
        EXPECT_EQ(StatsdProcess::Report(db), c.report);
        ASSERT_TRUE(Post(server, "insert", R"({"id":"new"})").ok);
        EXPECT_TRUE(Post(server, "addOnLineTime", R"({"idAndDate":"old","onlineTime":2})").ok == (*c.report != '\0'));
    }
}

// /metrics counts each answer once under the reason it was given, and the text parses strictly (and with
// Prometheus's own checker where that is installed).
TEST_P(StatsdStoreTest, MetricsCountEveryAnswerUnderItsReason) {
    StatsdProcess server(db_);
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    RawHttp http(server.Port());
    ASSERT_EQ(http.Post("/wz/insert", R"({"id":"m1"})").status, 200);
    ASSERT_EQ(http.Post("/wz/insert", R"({"id":""})").status, 400);
    for (const int seconds : {15, 30, 45}) {
        ASSERT_EQ(http.Post("/wz/addOnLineTime", json{{"idAndDate", "m1"}, {"onlineTime", seconds}}.dump()).status,
                  200);
    }
    ASSERT_EQ(http.Post("/wz/addOnLineTime", R"({"idAndDate":"nobody","onlineTime":15})").status, 404);
    ASSERT_EQ(http.Post("/wz/addOnLineTime", R"({"idAndDate":"m1","onlineTime":-1})").status, 400);
    ASSERT_EQ(http.Post("/wz/addOnLineTime", "{{{").status, 400);

    const RawHttp::Answer answer = http.Get("/metrics");
    ASSERT_EQ(answer.status, 200);
    const PromText text = PromText::Parse(answer.body);
    ASSERT_EQ(text.error, "") << answer.body;
    const std::string store = GetParam() == Store::Sqlite ? "sqlite" : "postgresql";
    struct Expect {
        std::string key;
        double value;
    };
    const Expect expected[] = {
        {"statsd_reports_accepted_total", 4},  // well-formed: three known, one unknown
        {"statsd_reports_committed_total", 3},
        {"statsd_reports_refused_total{reason=\"bad_request\"}", 2},
        {"statsd_reports_refused_total{reason=\"unknown_id\"}", 1},
        {"statsd_reports_refused_total{reason=\"store_failed\"}", 0},
        {"statsd_registrations_committed_total", 1},
        {"statsd_registrations_refused_total{reason=\"bad_request\"}", 1},
        {"statsd_commit_batch_size_count", 5},  // one request a batch: the client waits for each answer
        {"statsd_commit_batch_size_bucket{le=\"1\"}", 5},
        {"statsd_commit_batch_size_sum", 5},
        {"statsd_commit_seconds_count", 5},
        {"statsd_commit_failures_total", 0},
        {"statsd_open_connections", 1},
        {"statsd_store_info{store=\"" + store + "\"}", 1},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.key);
        ASSERT_EQ(text.samples.count(e.key), 1u) << answer.body;
        EXPECT_EQ(text.samples.at(e.key), e.value);
    }
    EXPECT_EQ(text.types.at("statsd_commit_seconds"), "histogram");
    EXPECT_GT(text.samples.at("statsd_commit_seconds_sum"), 0.0);

    if (!std::filesystem::exists("/usr/bin/promtool")) return;  // the strict reader above still ran
    const auto file = dir.Path() / "metrics.txt";
    std::ofstream(file) << answer.body;
    const std::string command = "/usr/bin/promtool check metrics < '" + file.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "promtool refused:\n" << answer.body;
}

INSTANTIATE_TEST_SUITE_P(Stores, StatsdStoreTest, ::testing::Values(Store::Sqlite, Store::Postgres),
                         [](const ::testing::TestParamInfo<Store>& info) {
                             return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace statsd_store_test
