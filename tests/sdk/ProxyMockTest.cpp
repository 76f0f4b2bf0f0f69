/*
 * Runs the same bridge operations against EmptyProxy and DefaultProxy and compares their answers
 * with a table, then checks how AdvertOutcome decides the end of DefaultProxy's rewarded adverts.
 * Each table row boils an operation down to one string, so a callback that ran, a return value and
 * a counter are all checked by a single comparison. A row gets new proxies, because the counters
 * and stored listeners belong to the bridge it ran on. AdvertOutcome is static instead: its
 * answers outlive a proxy, so the later tests reset it before each case and set the wanted answer
 * before showing an advert.
 */
#include "SdkTestSupport.h"

#include "engine/AdvertOutcome.h"
#include "sdk/bridge/proxy/DefaultProxy.h"
#include "sdk/bridge/proxy/EmptyProxy.h"
#include "sdk/utils/AdEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

using sdk::bridge::interf::IBridge;
using sdk::bridge::interf::ShareType;
using sdk::bridge::proxy::DefaultProxy;
using sdk::bridge::proxy::EmptyProxy;

namespace {

// Runs one operation and describes its answer and every action it called, e.g. "done,false".
using Operation = std::function<std::string(IBridge&)>;

// Flattens a share event into text in parameter order. fmt writes bools as words and whole doubles
// without a fraction, so type 2, -1, -1.0, -1, true, false, 10.0 becomes
// "2,-1,-1,-1,true,false,10", the form the table expects.
std::string ShareText(ShareType type, int rewardType, double rewardVal, int animType, bool share, bool cross,
                      double balance) {
    return fmt::format("{},{},{},{},{},{},{}", static_cast<int>(type), rewardType, rewardVal, animType, share, cross,
                       balance);
}

// One row of the table. The operation runs once per proxy, so it must keep its log in a local
// variable; anything kept outside would carry over from the first proxy's run into the second's.
struct MockCase {
    const char* operation;
    Operation run;
    // Expected text from EmptyProxy; the next field holds DefaultProxy's. The two differ only
    // where the proxies do, as in TestConfig, AbContent and the EnterShare jump.
    const char* emptyAnswer;
    const char* defaultAnswer;
};

const MockCase kMockCases[] = {
    {"Load2ShowAd calls its completion, counts and answers false",
     [](IBridge& b) {
         std::string log;
         // The log is read right after the call, so "done," appears in it only if the completion
         // ran before Load2ShowAd returned.
         const bool shown = b.Load2ShowAd(3, nullptr, [&] { log += "done,"; });
         return fmt::format("{}{},{}", log, shown, b.GetInt("FullAdTimes"));
     },
     "done,false,1", "done,false,1"},
    {"Load2ShowRewardAd calls the reward only and counts",
     [](IBridge& b) {
         std::string log;
         // Both callbacks leave a trace, so the expected "reward,1" also proves that the failure
         // action stayed silent.
         b.Load2ShowRewardAd(
             4, nullptr, [&] { log += "reward,"; }, [&] { log += "fail,"; });
         return fmt::format("{}{}", log, b.GetInt("RewardAdTimes"));
     },
     "reward,1", "reward,1"},
    {"ShowOpenAd and ShowAd call their completion and answer false without counting",
     [](IBridge& b) {
         std::string log;
         const bool open = b.ShowOpenAd(1, nullptr, [&] { log += "open,"; });
         const bool full = b.ShowAd(2, nullptr, [&] { log += "full,"; });
         // FullAdTimes stays 0 here although two adverts were asked for: only the Load2ShowAd row
         // above sees it rise to 1.
         return fmt::format("{}{},{},{}", log, open, full, b.GetInt("FullAdTimes"));
     },
     "open,full,false,false,0", "open,full,false,false,0"},
    {"ShowRewardAd calls the reward, counts and answers true",
     [](IBridge& b) {
         std::string log;
         const bool shown = b.ShowRewardAd(
             4, nullptr, [&] { log += "reward,"; }, [&] { log += "fail,"; });
         return fmt::format("{}{},{}", log, shown, b.GetInt("RewardAdTimes"));
     },
     "reward,true,1", "reward,true,1"},
    {"HadCache is always true", [](IBridge& b) { return fmt::format("{}", b.HadCache(9)); }, "true", "true"},
    {"AddNtpListener calls the action at once",
     [](IBridge& b) {
         std::string log;
         b.AddNtpListener([&] { log += "ntp"; });
         return log;
     },
     "ntp", "ntp"},
    {"Is answers the four ready keys true and the rest false",
     [](IBridge& b) {
         // Six answers are joined without separators: four times "true" for the ready keys, then
         // "falsefalse" for UpdateUser and an unknown key.
         return fmt::format("{}{}{}{}{}{}", b.Is("NetworkOk"), b.Is("LoadingReady"), b.Is("InitNtpTime"),
                            b.Is("AllowGameFun"), b.Is("UpdateUser"), b.Is("Other"));
     },
     "truetruetruetruefalsefalse", "truetruetruetruefalsefalse"},
    {"GetString TestConfig", [](IBridge& b) { return b.GetString("TestConfig", ""); },
     R"({"log":false,"testmode":false,"adtest":false})", R"({"log":true,"testmode":true,"adtest":true})"},
    {"GetString AbContent of a group", [](IBridge& b) { return b.GetString("AbContent", "eid"); },
     R"({"fun_rate_switch":0,"lucky_gold_switch":0,"audit_mode_switch":0,"lucky_gift_switch":0,"game_gold_switch":0})",
     R"({"fun_rate_switch":1,"lucky_gold_switch":2,"audit_mode_switch":2,"lucky_gift_switch":1,"game_gold_switch":1})"},
    {"GetString AbContent without a group is empty", [](IBridge& b) { return b.GetString("AbContent", ""); }, "", ""},
    {"GetString device texts",
     [](IBridge& b) {
         // An empty answer still leaves its bar, so the four bars after "LudexGame" stand for four
         // empty texts: VexlyId, both media sources and the unknown key.
         return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", b.GetString("SysLanguageCode", ""),
                            b.GetString("SysCountryCode", ""), b.GetString("NetCountryCode", ""),
                            b.GetString("AppName", ""), b.GetString("VexlyId", ""), b.GetString("MediaSource", ""),
                            b.GetString("MediaSourceAdSet", ""), b.GetString("Unknown", ""));
     },
     "en|US|US|LudexGame||||", "en|US|US|LudexGame||||"},
    {"GetString Email is the placeholder address", [](IBridge& b) { return b.GetString("Email", ""); },
     EmptyProxy::kEmail, EmptyProxy::kEmail},
    {"GetInt NotchScreen and unknown keys are 0",
     [](IBridge& b) { return fmt::format("{},{}", b.GetInt("NotchScreen"), b.GetInt("Other")); }, "0,0", "0,0"},
    {"GetLong CurrentNtpTime is the clock in milliseconds, other keys 0",
     [](IBridge& b) { return fmt::format("{},{}", b.GetLong("CurrentNtpTime"), b.GetLong("Other")); },
     "1798016400000,0", "1798016400000,0"},
    {"SetFissionListener calls the listener once with the closed state",
     [](IBridge& b) {
         std::string log;
         b.SetFissionListener([&](ShareType t, int r, double v, int a, bool s, bool c, double w) {
             log += ShareText(t, r, v, a, s, c, w) + ";";
         });
         return log;
     },
     "2,-1,-1,-1,true,false,10;", "2,-1,-1,-1,true,false,10;"},
    {"Jump EnterShare replays the reward to the stored share listener",
     [](IBridge& b) {
         std::string log;
         b.SetFissionListener([&](ShareType t, int r, double v, int a, bool s, bool c, double w) {
             log += ShareText(t, r, v, a, s, c, w) + ";";
         });
         // The listener has to be set first, because the jump itself carries none. EmptyProxy adds
         // nothing to the log, while DefaultProxy calls the stored listener a second time with
         // type 0 and reward type 2, which gives the extra "0,2,0,1,true,true,10;".
         b.Jump("EnterShare", "3");
         return log;
     },
     "2,-1,-1,-1,true,false,10;", "2,-1,-1,-1,true,false,10;0,2,0,1,true,true,10;"},
    {"fire-and-forget calls change nothing",
     [](IBridge& b) {
         sdk::utils::AdEvent event;
         b.On("GameInit");
         b.LoadAd(1);
         b.LoadRewardAd(1);
         b.Load2ShowBanner(1, &event);
         b.SetBannerVisible(true);
         b.AdPageShow(1, &event);
         b.AdPageClick(1, &event);
         // A throwing listener turns an unwanted call into a failure: the exception would leave
         // the row instead of its answer.
         b.AddAdListener(1, [](sdk::bridge::interf::AdType) { throw std::runtime_error("listener called"); });
         b.PostAbRequest("eid");
         b.AddAbListener("eid", [](bool) { throw std::runtime_error("listener called"); });
         b.RemoveAbListener("eid");
         b.Track(512, "level_win", "eb_key1,12#");
         b.SetKeyVal("testMode", "1");
         b.SetObject("x", nullptr);
         // Loading, banner and ad page calls must leave both advert counters at zero; only showing
         // an advert may raise them.
         return fmt::format("{},{}", b.GetInt("FullAdTimes"), b.GetInt("RewardAdTimes"));
     },
     "0,0", "0,0"},
};

}  // namespace

// Needs only the process reset around each test; the proxies are built directly instead of being
// fetched from Mgr.
class ProxyMocks : public SdkTest {};

TEST_F(ProxyMocks, EveryOperationAnswersAsTheMockTableGivesIt) {
    // A fixed clock makes the CurrentNtpTime row exact. It has to be in place before the loop,
    // since the proxies are asked for the time while a row runs.
    sdk::utils::SdkTime::SetSource([] { return std::int64_t{1798016400000}; });
    for (const MockCase& c : kMockCases) {
        SCOPED_TRACE(c.operation);
        // New proxies for each row keep counts at zero at the start. They also matter for
        // lifetime: the share rows leave behind a listener that refers to a log already gone, so
        // no further operation may run on the same proxy.
        EmptyProxy empty;
        DefaultProxy desktop;
        EXPECT_EQ(c.run(empty), c.emptyAnswer);
        EXPECT_EQ(c.run(desktop), c.defaultAnswer);
    }
}

TEST_F(ProxyMocks, DefaultProxyAnswersTheAbFileGivenOnTheCommandLine) {
    DefaultProxy::SetTestJson(R"({"lucky_gold_switch":0})");
    DefaultProxy desktop;
    EmptyProxy empty;
    EXPECT_EQ(desktop.GetString("AbContent", "eid"), R"({"lucky_gold_switch":0})");
    EXPECT_NE(empty.GetString("AbContent", "eid"), R"({"lucky_gold_switch":0})");
    DefaultProxy::SetTestJson("");
    // The same desktop object now gives another answer, so the test text is looked up on each call
    // and not copied when the proxy is built.
    EXPECT_EQ(desktop.GetString("AbContent", "eid"), DefaultProxy::BuiltInTestJson());
}

TEST_F(ProxyMocks, DefaultProxyEndsRewardedAdvertsAsChosenAndANextAnswerHoldsForOneAdvert) {
    using engine::AdvertAnswer;
    using engine::AdvertOutcome;
    struct Case {
        const char* name;
        AdvertAnswer runDefault;
        // A one-time answer that beats runDefault for the first advert only; nullopt leaves both
        // adverts to the run default.
        std::optional<AdvertAnswer> next;
        const char* expected;  // two adverts in a row: actions called, shown, count after both
    };
    const Case cases[] = {
        {"reward by default", AdvertAnswer::Reward, std::nullopt, "reward,true|reward,true|2"},
        {"closed once: no action, then reward again", AdvertAnswer::Reward, AdvertAnswer::Closed,
         "true|reward,true|2"},
        {"failed once: the failure action and not counted", AdvertAnswer::Reward, AdvertAnswer::Failed,
         "fail,false|reward,true|1"},
        {"a run of failures", AdvertAnswer::Failed, std::nullopt, "fail,false|fail,false|0"},
        {"reward once in a run of closes", AdvertAnswer::Closed, AdvertAnswer::Reward, "reward,true|true|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind, so it must come before the two setters.
        AdvertOutcome::Reset();
        AdvertOutcome::SetRunDefault(c.runDefault);
        if (c.next) AdvertOutcome::SetNext(*c.next);
        DefaultProxy desktop;
        std::string log;
        // Two adverts are needed to see that the one-time answer is used up: the first takes it,
        // the second falls back to the run default.
        for (int i = 0; i < 2; ++i) {
            const bool shown = desktop.ShowRewardAd(
                4, nullptr, [&] { log += "reward,"; }, [&] { log += "fail,"; });
            log += fmt::format("{}|", shown);
        }
        // Traced for "failed once": the first advert logs "fail,false|", the second
        // "reward,true|", and the count adds "1", because a failed advert is not counted. A closed
        // one is, so "closed once" ends in 2.
        EXPECT_EQ(log + std::to_string(desktop.GetInt("RewardAdTimes")), c.expected);
    }
    AdvertOutcome::Reset();
}

TEST_F(ProxyMocks, AHeldRewardedAdvertAnswersOnlyWhenReleasedAndOnlyOnce) {
    using engine::AdvertAnswer;
    using engine::AdvertOutcome;
    struct Case {
        AdvertAnswer released;
        const char* expected;  // actions called on release
    };
    const Case cases[] = {
        {AdvertAnswer::Reward, "reward,"}, {AdvertAnswer::Closed, ""}, {AdvertAnswer::Failed, "fail,"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(AdvertOutcome::ToString(c.released));
        AdvertOutcome::Reset();
        AdvertOutcome::SetNext(AdvertAnswer::Hold);
        DefaultProxy desktop;
        std::string log;
        // A held advert already counts as shown, so the call answers true while its end is still
        // open.
        EXPECT_TRUE(desktop.ShowRewardAd(
            4, nullptr, [&] { log += "reward,"; }, [&] { log += "fail,"; }));
        EXPECT_EQ(log, "") << "nothing may run before the release";
        EXPECT_EQ(AdvertOutcome::HeldCount(), 1);
        EXPECT_TRUE(AdvertOutcome::Release(c.released));
        EXPECT_EQ(log, c.expected);
        // Releases with Reward on purpose: were the advert still held, this would add "reward," to
        // the log, which the next line rules out.
        EXPECT_FALSE(AdvertOutcome::Release(AdvertAnswer::Reward)) << "a released advert is gone";
        EXPECT_EQ(log, c.expected);
    }
    AdvertOutcome::Reset();
}

TEST_F(ProxyMocks, RandomRunAnswersReplayFromTheirSeedAndANextAnswerStillWins) {
    using engine::AdvertAnswer;
    using engine::AdvertOutcome;
    // Writes n answers as their first letters, for example 'r' for a reward. The reset and the
    // option come first, so each call starts its random sequence from the beginning. EXPECT is
    // used because ASSERT cannot stand in a lambda that returns a value.
    auto draws = [](const char* option, int n) {
        AdvertOutcome::Reset();
        EXPECT_TRUE(AdvertOutcome::ApplyRunOption(option));
        std::string seq;
        for (int i = 0; i < n; ++i) seq += AdvertOutcome::ToString(AdvertOutcome::TakeNext())[0];
        return seq;
    };
    const std::string a = draws("random:7", 40);
    EXPECT_EQ(a, draws("random:7", 40));
    EXPECT_NE(a, draws("random:8", 40));
    // Forty draws from seed 7 must contain all three endings. This depends on the generator, so a
    // change to how answers are drawn may call for another seed or a longer run.
    for (char kind : {'r', 'c', 'f'}) EXPECT_NE(a.find(kind), std::string::npos) << a;
    EXPECT_EQ(a.find('h'), std::string::npos) << "a run never holds: nothing would release it";

    AdvertOutcome::Reset();
    ASSERT_TRUE(AdvertOutcome::ApplyRunOption("random:7"));
    // Set after the run option, and still answered first: a one-time answer goes before the random
    // draw.
    AdvertOutcome::SetNext(AdvertAnswer::Failed);
    EXPECT_EQ(AdvertOutcome::TakeNext(), AdvertAnswer::Failed);
    // A seed that is no number is refused, and so is "hold", which is valid as a one-time answer
    // but not for a whole run.
    EXPECT_FALSE(AdvertOutcome::ApplyRunOption("random:x"));
    EXPECT_FALSE(AdvertOutcome::ApplyRunOption("hold"));
    AdvertOutcome::Reset();
}
