#include "NetTestUtil.h"
#include "StatsdProcess.h"

#include "platform/net/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

using nlohmann::json;

class StatsdTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(StatsdProcess::Binary()))
            << "build the statsd target first: " << StatsdProcess::Binary();
    }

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
    EXPECT_EQ(StatsdProcess::Report(db), "tintmaze-p1 75\n");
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
    EXPECT_EQ(StatsdProcess::Report(db), "known 15\n");
}

}  // namespace
