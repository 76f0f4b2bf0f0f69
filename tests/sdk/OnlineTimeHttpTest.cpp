#include "engine/ProcessState.h"
#include "sdk/OnlineTimeHttp_Rs.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/null/FakeHttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sdk::OnlineTimeHttp_Rs;

constexpr const char* kBase = "http://127.0.0.1:8443/wz/";
constexpr float kStep = 0.25f;  // seconds per frame; 60 frames make one heartbeat

class OnlineTimeHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        http.Clear();
        engine::IHttpClient::SetCurrent(&http);
        OnlineTimeHttp_Rs::SetBaseUrl(kBase);
        // The main loop pumps the client once a frame, after LateUpdate.
        pump = engine::World::Get().AddHook(engine::FramePhase::LateFrame, [this] { http.Poll(); });
    }
    void TearDown() override {
        engine::World::Get().RemoveHook(pump);
        engine::ProcessState::ResetAll();
    }

    OnlineTimeHttp_Rs* Create() {
        engine::GameObject* go = engine::GameObject::Create("OnlineTime");
        return go->AddComponent<OnlineTimeHttp_Rs>();
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) engine::World::Get().Tick(kStep);
    }
    static void StoreRecord(const std::string& text) { engine::PlayerPrefs::SetString("_userBaseData", text); }
    static json StoredRecord() { return json::parse(engine::PlayerPrefs::GetString("_userBaseData", "{}")); }

    // Operation name and parsed body of request i.
    std::string Op(std::size_t i) const { return http.Requests().at(i).url.substr(std::string(kBase).size()); }
    json Body(std::size_t i) const { return json::parse(http.Requests().at(i).body); }
    std::vector<int> ReportedSeconds() const {
        std::vector<int> seconds;
        for (std::size_t i = 0; i < http.Requests().size(); ++i)
            if (Op(i) == "addOnLineTime") seconds.push_back(Body(i).at("onlineTime").get<int>());
        return seconds;
    }
    std::size_t Registrations() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < http.Requests().size(); ++i) n += Op(i) == "insert" ? 1 : 0;
        return n;
    }
    // The service echoes the id it was sent, as the reference service does.
    void AnswerEverything() {
        http.SetResponder([](const engine::HttpRequest& r) -> std::optional<engine::HttpResponse> {
            if (r.url.ends_with("insert")) {
                const json sent = json::parse(r.body);
                return platform::FakeHttpClient::Ok(json{
                    {"id", sent.at("id")},
                    {"origin", "default"},
                    {"cash", 0},
                    {"regTime", "2026-12-23T09:00:00Z"}}.dump());
            }
            return platform::FakeHttpClient::Ok("{}");
        });
    }

    platform::FakeHttpClient http;
    int pump = 0;
};

TEST_F(OnlineTimeHttpTest, FirstStartRegistersThenReportsZeroThenFifteenEachBeat) {
    AnswerEverything();
    std::vector<std::string> origins;
    OnlineTimeHttp_Rs::setCb([&origins](const std::string& origin) { origins.push_back(origin); });
    engine::LogCapture log;

    OnlineTimeHttp_Rs* reporter = Create();
    Run(45.0f);

    ASSERT_GE(http.Requests().size(), 5u);
    EXPECT_EQ(Op(0), "insert");
    const std::string expectedId = engine::SystemInfo::productName + "-" + engine::SystemInfo::deviceUniqueIdentifier();
    const std::string expectedBody = R"({"id":")" + expectedId + R"(","origin":"default","cash":0,"region":")" +
                                     engine::SystemInfo::RegionCode() + R"("})";
    EXPECT_EQ(http.Requests()[0].body, expectedBody);  // compact, fields in the documented order
    const std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"},
                                                                      {"Accept", "*"}};
    EXPECT_EQ(http.Requests()[0].headers, headers);
    EXPECT_EQ(Registrations(), 1u);
    EXPECT_EQ(ReportedSeconds(), (std::vector<int>{0, 15, 15, 15}));
    EXPECT_EQ(http.Requests()[1].body, R"({"idAndDate":")" + expectedId + R"(","onlineTime":0})");

    EXPECT_TRUE(reporter->IsInit());
    EXPECT_EQ(origins, std::vector<std::string>{"default"});
    const json stored = StoredRecord();
    EXPECT_EQ(stored.at("id"), expectedId);
    EXPECT_EQ(stored.at("regTime"), "2026-12-23T09:00:00Z");
    EXPECT_EQ(stored.at("errorCount"), 0);

    EXPECT_TRUE(log.Contains(std::string("post==> url:") + kBase + "insert;json:{\"id\":\"" +
                             engine::SystemInfo::productName + "-****\""));
    EXPECT_TRUE(log.Contains(std::string("post==> url:") + kBase + "addOnLineTime;json:"));
    EXPECT_FALSE(log.Contains(engine::SystemInfo::deviceUniqueIdentifier())) << "the device id is never logged";
    EXPECT_EQ(log.Count("时间15"), 3u);
    EXPECT_TRUE(log.Contains("时间0"));
}

TEST_F(OnlineTimeHttpTest, RegisteredPlayerNeverRegistersAgainAfterARestart) {
    AnswerEverything();
    Create();
    Run(1.0f);
    engine::World::Get().Clear();
    const std::size_t before = http.Requests().size();

    Create();
    Run(16.0f);
    EXPECT_EQ(Registrations(), 1u);
    ASSERT_EQ(http.Requests().size(), before + 2);
    EXPECT_EQ(ReportedSeconds(), (std::vector<int>{0, 0, 15}));
}

TEST_F(OnlineTimeHttpTest, FailedReportsAreCarriedByTheNextSuccessfulOne) {
    StoreRecord(R"({"id":"Tintmaze-abc","origin":"default","cash":0,"regTime":"x","errorCount":0})");
    engine::LogCapture log;
    OnlineTimeHttp_Rs* reporter = Create();
    http.AnswerOldestOk();  // the start-up report of 0 s
    Run(kStep);

    struct Beat {
        const char* answer;  // how the service answers this beat's report
        int sent;            // seconds the beat reports
        int errorCountAfter;
    };
    const Beat beats[] = {
        {"500", 15, 1},       {"timeout", 30, 2},     {"ok", 45, 0},
        {"truncated", 15, 1}, {"garbage 200", 30, 0},  // the report's answer is not read: a 2xx is a success
    };
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.answer);
        Run(15.0f);
        ASSERT_EQ(http.OpenCount(), 1u);
        EXPECT_EQ(json::parse(http.OldestOpen().body).at("onlineTime"), b.sent);
        const std::string answer = b.answer;
        if (answer == "500") http.AnswerOldestStatus(500, R"({"error":"internal"})");
        if (answer == "timeout") http.FailOldest("Operation timed out after 15000 milliseconds");
        if (answer == "ok") http.AnswerOldestOk();
        if (answer == "truncated") http.FailOldest("transfer closed with 54 bytes remaining to read");
        if (answer == "garbage 200") http.AnswerOldestOk("\x01 not json");
        Run(kStep);
        EXPECT_EQ(reporter->GetUserBaseData().errorCount, b.errorCountAfter);
        EXPECT_EQ(StoredRecord().at("errorCount"), b.errorCountAfter);
    }
    EXPECT_EQ(log.Count("请求失败 ??????"), 3u);
    EXPECT_TRUE(log.Contains("failed: Operation timed out"));
}

TEST_F(OnlineTimeHttpTest, SlowAnswerIsNeverOverlappedAndNothingIsCountedTwice) {
    struct Case {
        bool firstSucceeds;
        int nextSent;  // the beat after the slow answer
    };
    const Case cases[] = {{true, 30}, {false, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstSucceeds ? "slow success" : "slow failure");
        TearDown();
        SetUp();
        StoreRecord(R"({"id":"Tintmaze-abc","origin":"default","cash":0,"regTime":"x","errorCount":0})");
        OnlineTimeHttp_Rs* reporter = Create();
        http.AnswerOldestOk();
        Run(15.0f);  // beat 1 sends 15 s; the service sits on it
        ASSERT_EQ(http.OpenCount(), 1u);
        Run(15.0f);  // beat 2 finds it open and sends nothing
        EXPECT_EQ(http.OpenCount(), 1u);
        EXPECT_EQ(http.Requests().size(), 2u);
        EXPECT_EQ(reporter->GetUserBaseData().errorCount, 1);
        if (c.firstSucceeds) {
            http.AnswerOldestOk();
        } else {
            http.FailOldest("Operation timed out");
        }
        Run(15.0f);  // beat 3
        ASSERT_EQ(http.OpenCount(), 1u);
        EXPECT_EQ(json::parse(http.OldestOpen().body).at("onlineTime"), c.nextSent);
        http.AnswerOldestOk();
        Run(kStep);
        EXPECT_EQ(reporter->GetUserBaseData().errorCount, 0);
    }
}

TEST_F(OnlineTimeHttpTest, StoredEmptyIdRegistersAgainAndSendsNothingThatBeat) {
    StoreRecord(R"({"id":"","origin":"","cash":0,"regTime":"","errorCount":0})");
    engine::LogCapture log;
    OnlineTimeHttp_Rs* reporter = Create();
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(Op(0), "insert");
    http.AnswerOldestStatus(500);
    Run(15.0f);  // beat 1: the id is there but empty
    EXPECT_TRUE(log.Contains("注册失败不能统计时间"));
    EXPECT_EQ(Registrations(), 2u);
    EXPECT_TRUE(ReportedSeconds().empty());
    EXPECT_EQ(reporter->GetUserBaseData().errorCount, 1);
    EXPECT_FALSE(reporter->IsInit());

    AnswerEverything();
    http.AnswerOldest(
        platform::FakeHttpClient::Ok(R"({"id":"Tintmaze-new","origin":"default","cash":0,"regTime":"t"})"));
    Run(15.0f);
    EXPECT_TRUE(reporter->IsInit());
    EXPECT_EQ(ReportedSeconds(), (std::vector<int>{0, 30}));  // the unregistered beat is carried
    EXPECT_EQ(Body(2).at("idAndDate"), "Tintmaze-new");
}

TEST_F(OnlineTimeHttpTest, UnusableRegistrationAnswerLeavesThePlayerUnregistered) {
    struct Case {
        const char* name;
        long status;  // 0: transport failure
        std::string body;
    };
    const Case cases[] = {
        {"garbage", 200, "\x01\x02 not json"},
        {"not an object", 200, "[1]"},
        {"no id", 200, R"({"origin":"default","cash":0})"},
        {"empty id", 200, R"({"id":"","origin":"default"})"},
        {"id not text", 200, R"({"id":12})"},
        {"server error", 500, R"({"id":"Tintmaze-x"})"},
        {"truncated", 0, R"({"id":"Tin)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::LogCapture log;
        OnlineTimeHttp_Rs* reporter = Create();
        if (c.status == 0) {
            http.FailOldest("transfer closed with outstanding read data remaining");
        } else {
            http.AnswerOldestStatus(c.status, c.body);
        }
        Run(30.0f);
        EXPECT_FALSE(reporter->IsInit());
        EXPECT_FALSE(reporter->HasRunOver());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("_userBaseData") && StoredRecord().contains("id"));
        EXPECT_EQ(http.Requests().size(), 1u) << "no report and no second registration without an id";
        EXPECT_EQ(reporter->GetUserBaseData().errorCount, 2);
        EXPECT_GE(log.Count("ONLINETIME:"), 1u);
    }
}

TEST_F(OnlineTimeHttpTest, UnconfirmedPeriodsOfAnEarlierRunSurviveTheStartUpReport) {
    struct Case {
        const char* name;
        bool startUpSucceeds;
        int storedErrors;
        int firstBeatSends;
    };
    // The start-up report carries no time: its answer neither clears nor adds periods.
    const Case cases[] = {
        {"succeeds with periods pending", true, 2, 45},
        {"fails with nothing pending", false, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StoreRecord(json{{"id", "Tintmaze-abc"}, {"errorCount", c.storedErrors}}.dump());
        Create();
        if (c.startUpSucceeds) {
            http.AnswerOldestOk();
        } else {
            http.FailOldest("Could not connect");
        }
        Run(15.0f);
        EXPECT_EQ(ReportedSeconds(), (std::vector<int>{0, c.firstBeatSends}));
    }
}

TEST_F(OnlineTimeHttpTest, UnreadableStoredRecordStartsOverWithARegistration) {
    StoreRecord("{not json");
    engine::LogCapture log;
    Create();
    EXPECT_TRUE(log.Contains("ONLINETIME: stored _userBaseData is unreadable"));
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(Op(0), "insert");
}

TEST_F(OnlineTimeHttpTest, EmptyAddressTurnsReportingOff) {
    OnlineTimeHttp_Rs::SetBaseUrl("");
    engine::LogCapture log;
    Create();
    Run(31.0f);
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_EQ(log.Count("ONLINETIME: no statistics address set"), 1u);
}

}  // namespace
