#include "engine/ProcessState.h"
#include "sdk/OnlineTimeHttp_Rs.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/null/FakeHttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sdk::OnlineTimeHttp_Rs;

constexpr const char* kBase = "http://127.0.0.1:8443/wz/";
// A quarter is exact in binary, so summed frames hit 15 s exactly and no beat slips by a frame.
constexpr float kStep = 0.25f;  // seconds per frame; 60 frames make one heartbeat

class OnlineTimeHttpTest : public ::testing::Test {
protected:
    // Table tests call TearDown and SetUp between their cases, so whatever a case leaves in the
    // HTTP client and the service total has to be cleared here.
    void SetUp() override {
        engine::ProcessState::ResetAll();
        http.Clear();
        serviceTotal = 0;
        engine::IHttpClient::SetCurrent(&http);
        OnlineTimeHttp_Rs::SetBaseUrl(kBase);
        // The main loop pumps the client once a frame, after LateUpdate.
        pump = engine::World::Get().AddHook(engine::FramePhase::LateFrame, [this] { http.Poll(); });
    }
    void TearDown() override {
        engine::World::Get().RemoveHook(pump);
        engine::ProcessState::ResetAll();
    }

    // With an address set, adding the component is enough to send the first request, a
    // registration or a start-up report; tests read it without a tick.
    OnlineTimeHttp_Rs* Create() {
        engine::GameObject* go = engine::GameObject::Create("OnlineTime");
        return go->AddComponent<OnlineTimeHttp_Rs>();
    }
    // The small margin keeps rounding from adding a frame: 15 s gives ticks at t = 0 to 14.75,
    // which is 60.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) engine::World::Get().Tick(kStep);
    }
    static void StoreRecord(const std::string& text) { engine::PlayerPrefs::SetString("_userBaseData", text); }
    static json StoredRecord() { return json::parse(engine::PlayerPrefs::GetString("_userBaseData", "{}")); }

    // Operation name and parsed body of request i.
    std::string Op(std::size_t i) const { return http.Requests().at(i).url.substr(std::string(kBase).size()); }
    json Body(std::size_t i) const { return json::parse(http.Requests().at(i).body); }
    // Lists what was sent, in order, whether or not it was stored, so time sent again shows up
    // twice.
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
        http.SetResponder([this](const engine::HttpRequest& r) -> std::optional<engine::HttpResponse> {
            if (r.url.ends_with("insert")) {
                const json sent = json::parse(r.body);
                return platform::FakeHttpClient::Ok(json{
                    {"id", sent.at("id")},
                    {"origin", "default"},
                    {"cash", 0},
                    {"regTime", "2026-12-23T09:00:00Z"}}.dump());
            }
            return ReportAnswer(r, true);
        });
    }
    // Stands in for the service's books: a stored report adds to the total, which the answer carries.
    engine::HttpResponse ReportAnswer(const engine::HttpRequest& r, bool stored) {
        // The answer carries the running total, not the seconds of this report: after reports of
        // 0, 15 and 15 it says 30.
        if (stored) serviceTotal += json::parse(r.body).at("onlineTime").get<long long>();
        return platform::FakeHttpClient::Ok(json{{"id", "Tintmaze-abc"}, {"onlineTime", serviceTotal}}.dump());
    }
    // The answer takes effect at the next poll, which is why tests tick once or run on before they
    // check the reporter.
    void AnswerOldestReport() { http.AnswerOldest(ReportAnswer(http.OldestOpen(), true)); }
    // The service stored the report (or not) and the answer never came back.
    void LoseOldestReport(bool stored, const std::string& why = "Operation timed out") {
        // The total grows without the reporter hearing of it; it can only learn this from the
        // total in a later answer.
        if (stored) serviceTotal += json::parse(http.OldestOpen().body).at("onlineTime").get<long long>();
        http.FailOldest(why);
    }
    void StoreRegisteredRecord() {
        StoreRecord(R"({"id":"Tintmaze-abc","origin":"default","cash":0,"regTime":"x","errorCount":0})");
    }

    platform::FakeHttpClient http;
    int pump = 0;
    long long serviceTotal = 0;  // seconds the fake service holds for the player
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
    // The report of 0 follows the registration; the beats at 15, 30 and 45 s come after it.
    EXPECT_EQ(ReportedSeconds(), (std::vector<int>{0, 15, 15, 15}));
    EXPECT_EQ(http.Requests()[1].body, R"({"idAndDate":")" + expectedId + R"(","onlineTime":0})");

    EXPECT_TRUE(reporter->IsInit());
    EXPECT_EQ(origins, std::vector<std::string>{"default"});
    const json stored = StoredRecord();
    EXPECT_EQ(stored.at("id"), expectedId);
    EXPECT_EQ(stored.at("regTime"), "2026-12-23T09:00:00Z");
    EXPECT_EQ(stored.at("errorCount"), 0);
    // Matches the total in the last answer: 0 + 15 + 15 + 15.
    EXPECT_EQ(stored.at("serviceTotal"), 45);

    // The logged id keeps the product name and masks the device part.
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
    // Clearing the world ends the first run, while PlayerPrefs keep the record with the id and the
    // unreported second.
    engine::World::Get().Clear();
    const std::size_t before = http.Requests().size();

    Create();
    Run(16.0f);
    EXPECT_EQ(Registrations(), 1u);
    // The second run adds its start-up report and one beat, which sends the saved second plus 15.
    ASSERT_EQ(http.Requests().size(), before + 2);
    EXPECT_EQ(ReportedSeconds(), (std::vector<int>{0, 0, 16}));  // the second of the first run rides along
}

TEST_F(OnlineTimeHttpTest, EveryAnswerSettlesFailedAndUnconfirmedReportsAgainstTheServiceTotal) {
    StoreRegisteredRecord();
    engine::LogCapture log;
    OnlineTimeHttp_Rs* reporter = Create();
    AnswerOldestReport();  // the start-up report of 0 s: the service holds 0
    Run(kStep);

    struct Beat {
        const char* answer;                 // what happens to this beat's report
        int sent;                           // seconds the beat reports
        long long unreported, unconfirmed;  // the reporter's books after the answer
    };
    // The expected books follow from the new total minus the old total minus the seconds just
    // sent: what is left over is unconfirmed time that had arrived, and the rest goes back to
    // unreported. At the third beat 45 - 0 - 15 = 30, so the lost 30 had arrived; at the fifth 60
    // - 45 - 15 = 0, so the lost 15 is sent again.
    const Beat beats[] = {
        {"500", 15, 15, 0},                  // an error status: the service did not add it
        {"stored, answer lost", 30, 0, 30},  // nobody knows yet
        {"ok", 15, 0, 0},                    // total 45 = 0 + 15 + the 30 that had arrived
        {"lost before the service", 15, 0, 15},
        {"ok", 15, 15, 0},            // total 60: the lost 15 never arrived and go again
        {"200 not json", 30, 0, 30},  // an answer that does not parse is no confirmation
        {"ok", 15, 30, 0},            // total 75: those 30 were not stored either
        {"ok", 45, 0, 0},
    };
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.answer);
        // Each round lasts 15.25 s with the tick at its end, so it drifts a quarter second past
        // the beat; after eight rounds that is still far from a ninth beat, and each round holds
        // exactly one.
        Run(15.0f);
        ASSERT_EQ(http.OpenCount(), 1u);
        EXPECT_EQ(json::parse(http.OldestOpen().body).at("onlineTime"), b.sent);
        // The saved record counts the open report as unconfirmed while the books in memory do not
        // yet, so a process that ends here keeps the doubt on disk.
        EXPECT_EQ(StoredRecord().at("unconfirmed"), b.sent + reporter->GetUserBaseData().unconfirmed)
            << "an open report is in the saved record";
        const std::string answer = b.answer;
        if (answer == "500") http.AnswerOldestStatus(500, R"({"error":"internal"})");
        if (answer == "stored, answer lost") LoseOldestReport(true);
        if (answer == "ok") AnswerOldestReport();
        if (answer == "lost before the service") LoseOldestReport(false, "transfer closed with 54 bytes remaining");
        if (answer == "200 not json") http.AnswerOldestOk("\x01 not json");
        Run(kStep);
        EXPECT_EQ(reporter->GetUserBaseData().unreported, b.unreported);
        EXPECT_EQ(reporter->GetUserBaseData().unconfirmed, b.unconfirmed);
        const json stored = StoredRecord();
        // The record splits unreported time into whole periods of 15 s and a remainder: 30 s is
        // stored as errorCount 2 and errorSeconds 0.
        EXPECT_EQ(stored.at("errorCount").get<long long>() * 15 + stored.at("errorSeconds").get<long long>(),
                  b.unreported);
        EXPECT_EQ(stored.at("unconfirmed"), b.unconfirmed);
    }
    EXPECT_EQ(serviceTotal, 8 * 15) << "every played period is on the service exactly once";
    EXPECT_EQ(log.Count("请求失败 ??????"), 4u);
    EXPECT_TRUE(log.Contains("failed: Operation timed out"));
    EXPECT_TRUE(log.Contains("ONLINETIME: report answer is not a JSON object"));
}

// A service that answers without its total leaves no way to tell; the unconfirmed time is sent again.
TEST_F(OnlineTimeHttpTest, AnswerWithoutATotalSendsUnconfirmedTimeAgain) {
    StoreRecord(R"({"id":"Tintmaze-abc","errorCount":0,"unconfirmed":20,"serviceTotal":100})");
    Create();
    http.AnswerOldestOk(R"({"id":"Tintmaze-abc"})");
    Run(15.0f);
    // With no total to compare, the saved 20 s goes back to unreported and joins the first beat:
    // 20 + 15 = 35.
    EXPECT_EQ(ReportedSeconds(), (std::vector<int>{0, 35}));
    // The old total of 100 is dropped from the record too, so no later answer is compared with it.
    EXPECT_FALSE(StoredRecord().contains("serviceTotal"));
}

TEST_F(OnlineTimeHttpTest, SlowAnswerIsNeverOverlappedAndNothingIsCountedTwice) {
    struct Case {
        const char* name;
        bool stored;    // the slow report reached the service
        bool answered;  // its answer came back
        std::vector<int> sent;
    };
    // Beat 2 sends nothing, so beat 3 carries 30 in each case. Its answer then decides beat 4:
    // with the slow 15 stored the total is 45 and beat 4 sends 15; if it never arrived the total
    // is 30 and those 15 go along again, making 30. All three end at 60.
    const Case cases[] = {
        {"slow success", true, true, {0, 15, 30, 15}},
        {"stored, answer lost", true, false, {0, 15, 30, 15}},
        {"never arrived", false, false, {0, 15, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StoreRegisteredRecord();
        OnlineTimeHttp_Rs* reporter = Create();
        AnswerOldestReport();
        Run(15.0f);  // beat 1 sends 15 s; the service sits on it
        ASSERT_EQ(http.OpenCount(), 1u);
        Run(15.0f);  // beat 2 finds it open and sends nothing
        EXPECT_EQ(http.OpenCount(), 1u);
        EXPECT_EQ(http.Requests().size(), 2u);
        EXPECT_EQ(reporter->GetUserBaseData().unreported, 15);
        if (c.answered) {
            AnswerOldestReport();
        } else {
            LoseOldestReport(c.stored);
        }
        for (int beat = 3; beat <= 4; ++beat) {
            Run(15.0f);
            ASSERT_EQ(http.OpenCount(), 1u);
            AnswerOldestReport();
        }
        Run(kStep);
        EXPECT_EQ(ReportedSeconds(), c.sent);
        EXPECT_EQ(serviceTotal, 60);
        EXPECT_EQ(reporter->GetUserBaseData().unreported + reporter->GetUserBaseData().unconfirmed, 0);
    }
}

TEST_F(OnlineTimeHttpTest, QuitWaitsForTheOpenReportAndKeepsThePartPeriod) {
    struct Case {
        const char* name;
        bool answeredInTime;
        int serviceAfter, unconfirmedAfter;
    };
    // serviceAfter and unconfirmedAfter add up to 60 in both rows: the last beat is either stored
    // or still in doubt, never lost.
    const Case cases[] = {{"answer within the wait", true, 60, 0}, {"no answer", false, 45, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StoreRegisteredRecord();
        // Reports are stored up to a total of 45; the fourth beat's 15 then gets no answer and
        // stays open, since nullopt leaves the request unanswered.
        http.SetResponder([this](const engine::HttpRequest& r) -> std::optional<engine::HttpResponse> {
            if (json::parse(r.body).at("onlineTime") != 15 || serviceTotal < 45) return ReportAnswer(r, true);
            return std::nullopt;  // the beat at 60 s
        });
        OnlineTimeHttp_Rs* reporter = Create();
        // Keeps the wait at quit short for the case in which no answer comes.
        reporter->quitWait = 0.05f;
        Run(61.0f);
        ASSERT_TRUE(reporter->IsReportOpen());
        if (c.answeredInTime) AnswerOldestReport();  // reaches the reporter only through the wait's polling
        engine::Application::NotifyQuit();
        EXPECT_EQ(reporter->IsReportOpen(), !c.answeredInTime);
        EXPECT_EQ(serviceTotal, c.serviceAfter);
        const json stored = StoredRecord();
        EXPECT_EQ(stored.at("errorCount"), 0);
        EXPECT_EQ(stored.at("errorSeconds"), 1) << "the second after the last beat";
        EXPECT_EQ(stored.at("unconfirmed"), c.unconfirmedAfter);
    }
}

// Twenty runs that each end with their last report unanswered: half of those reports reached the service.
// Whatever happened, the service ends with every played second once.
TEST_F(OnlineTimeHttpTest, SessionsThatQuitWithAReportOpenNeitherLoseNorAddTime) {
    StoreRegisteredRecord();
    constexpr int kSessions = 20;
    // One run more than kSessions: the extra one gets its answers and so settles what the others
    // left open.
    for (int session = 0; session <= kSessions; ++session) {
        SCOPED_TRACE(session);
        const bool last = session == kSessions;
        // Start-up reports are answered; the beat's report only in the last session.
        http.SetResponder([this, last](const engine::HttpRequest& r) -> std::optional<engine::HttpResponse> {
            if (json::parse(r.body).at("onlineTime") == 0 || last) return ReportAnswer(r, true);
            return std::nullopt;
        });
        OnlineTimeHttp_Rs* reporter = Create();
        reporter->quitWait = 0.01f;
        // In session 0 the beat sends 15, which never arrive, and the quit keeps one second more.
        // Session 1 learns from its start-up answer that the total is unchanged and sends 15 + 1 +
        // 15 = 31; these are stored, so session 2 starts with only the saved second and sends 16.
        Run(16.0f);
        if (!last) {
            ASSERT_EQ(http.OpenCount(), 1u);
            // Odd sessions: the service stored the report; even ones: it never got there.
            if (session % 2 == 1) serviceTotal += json::parse(http.OldestOpen().body).at("onlineTime").get<int>();
        }
        engine::Application::NotifyQuit();
        // PlayerPrefs are not reset between sessions: the stored record is how the next reporter
        // learns of the earlier runs.
        engine::World::Get().Clear();
        http.Clear();  // the process ends: its open transfers are gone
        engine::Application::ResetQuitRequest();
    }
    // 21 runs of 16 s; the last run's final second waits in the record.
    EXPECT_EQ(serviceTotal, (kSessions + 1) * 16 - 1);
    const json stored = StoredRecord();
    EXPECT_EQ(stored.at("errorSeconds"), 1);
    EXPECT_EQ(stored.at("unconfirmed"), 0);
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
    // The id field is present in the record here, and the beat registers again; in the next test
    // no id is stored and the beats stay quiet.
    EXPECT_EQ(Registrations(), 2u);
    EXPECT_TRUE(ReportedSeconds().empty());
    EXPECT_EQ(reporter->GetUserBaseData().unreported, 15);
    EXPECT_FALSE(reporter->IsInit());

    AnswerEverything();
    // The second registration was sent before the responder was set, so it is still open and gets
    // its answer by hand; the responder handles the reports after it.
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
    // The server error row carries a usable id in its body, which shows that the body counts only
    // together with a good status.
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
        EXPECT_EQ(reporter->GetUserBaseData().unreported, 30);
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
        // errorCount is in periods of 15 s, so 2 makes the first beat send 30 + 15 = 45. The other
        // fields are absent, and the reporter has to manage without them.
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
    // The parse failure ends in a log line and a fresh registration rather than an exception out
    // of Create().
    EXPECT_TRUE(log.Contains("ONLINETIME: stored _userBaseData is unreadable"));
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(Op(0), "insert");
}

TEST_F(OnlineTimeHttpTest, EmptyAddressTurnsReportingOff) {
    // Overrides the address from SetUp and must come before Create(), which would otherwise send
    // the first request at once.
    OnlineTimeHttp_Rs::SetBaseUrl("");
    engine::LogCapture log;
    Create();
    Run(31.0f);
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_EQ(log.Count("ONLINETIME: no statistics address set"), 1u);
}

// A statistics service that misbehaves in one way for whole sessions, then a clean session settles the books.
// Delays are in real seconds; the game runs `speed` game seconds per real second (1 in a window, far more
// headless), so an answer can come mid-session, within the quit wait, or after the player has gone.
class FaultyService {
public:
    struct Fault {
        const char* name;
        bool timeReportsOnly;  // only reports that carry time misbehave (late, hold)
        bool storedOnArrival;  // the service adds the time when the request arrives
        bool storedAtAnswer;   // ... or when it answers, even after the client has gone (slow)
        double delay;          // real seconds until the answer
        enum Answer { Ok, Status500, Status503, NotJson, Cut } answer;
    };

    FaultyService(platform::FakeHttpClient& http, double speed) : http_(http), speed_(speed) {}

    void Use(const Fault* fault) {
        fault_ = fault;
        http_.SetResponder([this](const engine::HttpRequest& r) { return Arrive(r); });
    }
    void Tick(double gameSeconds) {
        now_ += gameSeconds;
        while (!pending_.empty() && pending_.front().due <= now_) AnswerFront();
    }
    // Before the quit: answers due within the quit wait get through it.
    void AnswerWithin(double quitWaitSeconds) {
        while (!pending_.empty() && pending_.front().due <= now_ + quitWaitSeconds * speed_) AnswerFront();
    }
    // After it: the rest are cut off with the process, but a service that stores at answer time still does.
    void EndSession() {
        for (const Pending& p : pending_)
            if (p.storeSeconds) total += *p.storeSeconds;
        pending_.clear();
    }

    long long total = 0;  // seconds the service holds for the player

private:
    struct Pending {
        double due = 0.0;
        engine::HttpResponse answer;
        std::optional<long long> storeSeconds;  // added when answered (or when the client is gone)
        bool carriesTotal = false;              // a report answered 200 tells the new total
    };

    std::optional<engine::HttpResponse> Arrive(const engine::HttpRequest& r) {
        const json body = json::parse(r.body);
        const bool insert = r.url.ends_with("insert");
        const long long seconds = insert ? 0 : body.at("onlineTime").get<long long>();
        const Fault clean{"clean", false, true, false, 0.0, Fault::Ok};
        const Fault& f = (fault_ == nullptr || (fault_->timeReportsOnly && (insert || seconds == 0))) ? clean : *fault_;
        if (f.storedOnArrival) total += seconds;
        Pending p{now_ + f.delay * speed_, {}, f.storedAtAnswer ? std::optional(seconds) : std::nullopt, false};
        switch (f.answer) {
            case Fault::Ok:
                p.answer = platform::FakeHttpClient::Ok(
                    insert ? json{{"id", body.at("id")}, {"origin", "default"}, {"cash", 0}, {"regTime", "t"}}.dump()
                           : "");
                break;
            case Fault::Status500:
            case Fault::Status503:
                p.answer.status = f.answer == Fault::Status500 ? 500 : 503;
                p.answer.error = "HTTP error";
                break;
            case Fault::NotJson:
                p.answer = platform::FakeHttpClient::Ok("\x01\x02 not json {{{");
                break;
            case Fault::Cut:
                p.answer.error = "Connection reset by peer";
                break;
        }
        p.carriesTotal = !insert && f.answer == Fault::Ok;
        if (p.due <= now_) return Answer(p);
        pending_.push_back(p);
        return std::nullopt;
    }
    // A report's answer carries the total as it stands when it is sent.
    engine::HttpResponse Answer(Pending p) {
        if (p.storeSeconds) total += *p.storeSeconds;
        if (p.carriesTotal) p.answer.body = json{{"id", "Tintmaze-abc"}, {"onlineTime", total}}.dump();
        return p.answer;
    }
    void AnswerFront() {
        const Pending p = pending_.front();
        pending_.erase(pending_.begin());
        http_.AnswerOldest(Answer(p));
    }

    platform::FakeHttpClient& http_;
    double speed_ = 1.0;
    double now_ = 0.0;  // game seconds
    const Fault* fault_ = nullptr;
    std::vector<Pending> pending_;  // oldest first, as the client's open requests
};

TEST_F(OnlineTimeHttpTest, TenSessionsAgainstAMisbehavingServiceRecordExactlyWhatWasPlayed) {
    using F = FaultyService::Fault;
    const F faults[] = {
        {"delay 1 s", false, true, false, 1.0, F::Ok},
        {"delay 3 s", false, true, false, 3.0, F::Ok},
        {"late", true, true, false, 2.0, F::Ok},
        {"hold", true, false, false, 2.0, F::Status503},
        {"slow", false, false, true, 3.0, F::Ok},
        {"500", false, false, false, 0.0, F::Status500},
        {"garbage", false, false, false, 0.0, F::NotJson},
        {"truncated", false, false, false, 0.0, F::Cut},
        {"oversized", false, false, false, 0.0, F::NotJson},
        {"reset before the commit", false, false, false, 0.0, F::Cut},
        {"reset after the commit", false, true, false, 0.0, F::Cut},
        {"500 after 3 s", false, false, false, 3.0, F::Status500},
        {"reset after the commit, 1 s", false, true, false, 1.0, F::Cut},
        {"garbage after 3 s, stored", false, true, false, 3.0, F::NotJson},
    };
    // Ten sessions, each against the fault `pick` chooses for it, then a clean one settles the books.
    const auto play = [this](double speed, const std::function<const F*(int)>& pick) {
        TearDown();
        SetUp();
        const float lengths[] = {16.0f, 31.0f, 7.0f, 47.5f, 15.0f};  // a session's game seconds, in turn
        FaultyService service(http, speed);
        long long played = 0;
        for (int session = 0; session <= 10; ++session) {
            service.Use(session < 10 ? pick(session) : nullptr);
            OnlineTimeHttp_Rs* reporter = Create();
            // The model decides what gets through the wait; the real one would only spend the test's time.
            const double quitWait = reporter->quitWait;
            reporter->quitWait = 0.001f;
            const float length = lengths[session % std::size(lengths)];
            for (float t = 0.0f; t < length - 1e-4f; t += kStep) {
                engine::World::Get().Tick(kStep);
                service.Tick(kStep);
            }
            played += static_cast<long long>(length);
            service.AnswerWithin(quitWait);
            engine::Application::NotifyQuit();
            service.EndSession();
            engine::World::Get().Clear();
            http.Clear();
            engine::Application::ResetQuitRequest();
        }
        const json stored = StoredRecord();
        const long long kept = stored.value("errorCount", 0LL) * 15 + stored.value("errorSeconds", 0LL);
        EXPECT_EQ(service.total + kept, played) << stored.dump();
        EXPECT_EQ(stored.value("unconfirmed", 0LL), 0) << stored.dump();
    };
    for (const double speed : {1.0, 30.0}) {
        for (const F& fault : faults) {
            SCOPED_TRACE(std::string(fault.name) + " at " + std::to_string(speed) + " game s per s");
            play(speed, [&fault](int) { return &fault; });
        }
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE("mix " + std::to_string(seed) + " at " + std::to_string(speed) + " game s per s");
            play(speed, [&faults, seed](int session) {
                return &faults[(seed * 2654435761u + static_cast<unsigned>(session) * 40503u) % std::size(faults)];
            });
        }
    }
}

}  // namespace
