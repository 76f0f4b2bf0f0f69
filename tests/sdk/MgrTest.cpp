/*
 * Drives the Mgr singleton through its bridges: the empty one that answers before OnGameInit, the
 * default one of a desktop build, and the native one, here backed by a runtime that records calls
 * and returns set answers. A test picks its bridge with SetBridgeChoice before OnGameInit, since
 * the choice is fixed from then on, and then compares what callers get with what reached the
 * bridge. Listener bookkeeping, A/B values, debug lines and the text form of ad events are covered
 * as well.
 */
#include "SdkTestSupport.h"

#include "engine/Debug.h"
#include "platform/null/RecordingNativeRuntime.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/utils/AdEvent.h"

#include <memory>
#include <string>
#include <vector>

using engine::NativeValue;
using sdk::bridge::BridgeKind;
using sdk::bridge::Mgr;
using sdk::bridge::interf::AdAction;
using sdk::bridge::interf::AdType;

class MgrTest : public SdkTest {};

TEST_F(MgrTest, BeforeGameInitItAnswersAsEmptyProxyAndWarnsOncePerOperation) {
    engine::LogCapture log;
    Mgr& mgr = Mgr::Instance();
    int rewards = 0;
    mgr.Load2ShowRewardAd(
        4, nullptr, [&] { ++rewards; }, nullptr);
    mgr.Load2ShowRewardAd(
        4, nullptr, [&] { ++rewards; }, nullptr);
    // Both calls run the reward callback at once, without a frame, although only the first one is
    // logged.
    EXPECT_EQ(rewards, 2);
    EXPECT_TRUE(mgr.Is("AllowGameFun"));
    EXPECT_EQ(mgr.GetString("SysLanguageCode", ""), "en");
    EXPECT_EQ(log.Count("Load2ShowRewardAd called before OnGameInit, answered as EmptyProxy"), 1u);
    EXPECT_TRUE(mgr.IsEmptyPackage());
}

TEST_F(MgrTest, DesktopBuildChoosesDefaultProxyOnceAndReadsItsTestConfig) {
    engine::LogCapture log;
    Mgr& mgr = Mgr::Instance();
    mgr.OnGameInit();
    // A choice made after the first OnGameInit has no effect; the checks below still find
    // DefaultProxy, and its line is logged once although OnGameInit ran twice.
    mgr.SetBridgeChoice(BridgeKind::Empty);
    mgr.OnGameInit();  // the bridge never changes
    EXPECT_STREQ(mgr.getBridge().TypeName(), "DefaultProxy");
    EXPECT_FALSE(mgr.IsEmptyPackage());
    EXPECT_TRUE(sdk::bridge::TestMgr::Instance().NeedLog());  // DefaultProxy's test config has "log":true
    EXPECT_EQ(log.Count("SdkMgr:bridge:DefaultProxy"), 1u);
}

TEST_F(MgrTest, AnAdListenerIsKeptOnceAndTheBridgeHearsOfAPositionOnlyOnce) {
    engine::RecordingNativeRuntime runtime;
    Mgr& mgr = Mgr::Instance();
    mgr.SetBridgeChoice(BridgeKind::Native, &runtime);
    mgr.OnGameInit();
    std::vector<std::string> heard;
    auto first = std::make_shared<AdAction>([&](AdType t) { heard.push_back(std::string("first:") + ToString(t)); });
    std::shared_ptr<AdAction> second;
    // The shared pointer is declared first and filled here because the lambda needs it to remove
    // itself; capturing by reference lets it see the final value.
    second = std::make_shared<AdAction>([&](AdType t) {
        heard.push_back(std::string("second:") + ToString(t));
        mgr.RemoveAdListener(5, second);  // a listener may leave while being called
    });
    mgr.AddAdListener(5, first);
    mgr.AddAdListener(5, first);
    mgr.AddAdListener(5, second);
    // Three adds for position 5, one of them a repeat, lead to a single call on the native side.
    EXPECT_EQ(runtime.CallsTo("AddAdListener").size(), 1u);
    mgr.PostAdListener(5, AdType::AdShow);
    mgr.PostAdListener(5, AdType::AdClose);
    mgr.PostAdListener(6, AdType::AdClose);
    // The second listener removed itself during the first post, so the close event reaches only
    // the first; position 6 has no listener and adds nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:AdShow", "second:AdShow", "first:AdClose"}));
}

TEST_F(MgrTest, AbListenersArePostedPerGroupAndRemovalOfAnUnknownGroupOnlyWarns) {
    Mgr& mgr = Mgr::Instance();
    mgr.OnGameInit();
    std::vector<std::string> heard;
    auto eid =
        std::make_shared<sdk::bridge::interf::AbAction>([&](bool c) { heard.push_back(c ? "eid:cache" : "eid"); });
    auto rate = std::make_shared<sdk::bridge::interf::AbAction>([&](bool) { heard.push_back("rate"); });
    mgr.AddAbListener("eid", eid);
    mgr.AddAbListener("rate", rate);
    mgr.PostAbListener("eid", true);
    mgr.PostAllAbListener(false);
    mgr.RemoveAbListener("rate", rate);
    mgr.PostAllAbListener(false);
    engine::LogCapture log;
    mgr.RemoveAbListener("never", rate);
    // One group post with the cache flag, then a post to both groups, then one after rate was
    // removed: that gives the four entries.
    EXPECT_EQ(heard, (std::vector<std::string>{"eid:cache", "eid", "rate", "eid"}));
    EXPECT_TRUE(log.Contains("no A/B listener registered for group 'never'"));
}

TEST_F(MgrTest, NetworkTimeListenersRunAtOnceWhenKnownOrWhenTheTimeArrives) {
    engine::RecordingNativeRuntime runtime;
    // While the native side says the time is not known, Mgr keeps the listeners instead of running
    // them.
    runtime.SetAnswerFor("Is", "InitNtpTime", NativeValue::Bool(false));
    Mgr& mgr = Mgr::Instance();
    mgr.SetBridgeChoice(BridgeKind::Native, &runtime);
    mgr.OnGameInit();
    int early = 0;
    int removed = 0;
    auto a = std::make_shared<sdk::bridge::interf::Action>([&] { ++early; });
    auto b = std::make_shared<sdk::bridge::interf::Action>([&] { ++removed; });
    mgr.AddNtpListener(a);
    mgr.AddNtpListener(a);
    mgr.AddNtpListener(b);
    mgr.RemoveNtpListener(b);
    EXPECT_EQ(runtime.CallsTo("AddNtpListener").size(), 1u);
    // The first argument of the recorded call is the callback object handed to the native side;
    // invoking OnNtpGet on it plays the moment the time arrives. Listener a was added twice but
    // counts once, and b left before.
    runtime.Invoke(runtime.CallsTo("AddNtpListener")[0].args[0].AsObject(), "OnNtpGet", {});
    Frame();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(removed, 0);
    runtime.SetAnswerFor("Is", "InitNtpTime", NativeValue::Bool(true));
    int late = 0;
    mgr.AddNtpListener(std::make_shared<sdk::bridge::interf::Action>([&] { ++late; }));
    EXPECT_EQ(late, 1);  // synchronously
}

TEST_F(MgrTest, GetAbFallsBackToTheDefaultForEveryUnusableContent) {
    engine::RecordingNativeRuntime runtime;
    Mgr& mgr = Mgr::Instance();
    mgr.SetBridgeChoice(BridgeKind::Native, &runtime);
    mgr.OnGameInit();
    struct Case {
        const char* content;  // nullptr: the native null
        int expected;
    };
    // The fallback 30 differs from every usable value in the table, so a 30 can only come from the
    // default. Whole numbers pass as a number or as text, a fraction like 6.5 does not, and -1 is
    // an ordinary value rather than a sign for missing.
    const Case cases[] = {
        {nullptr, 30},
        {"", 30},
        {"not json", 30},
        {"[60]", 30},
        {R"({"other":60})", 30},
        {R"({"gap":""})", 30},
        {R"({"gap":"abc"})", 30},
        {R"({"gap":6.5})", 30},
        {R"({"gap":null})", 30},
        {R"({"gap":60})", 60},
        {R"({"gap":"60"})", 60},
        {R"({"gap":-1})", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content == nullptr ? "null" : c.content);
        runtime.SetAnswerFor("getString", "AbContent",
                             c.content == nullptr ? NativeValue() : NativeValue::String(c.content));
        EXPECT_EQ(mgr.GetAb<int>("ads", "gap", 30), c.expected);
    }
    // Conversion depends on the type asked for: a number 1 does not become true, while a number
    // read as a string and a text read as a float are converted.
    EXPECT_EQ(Mgr::GetJsonValue<bool>(R"({"on":true})", "on", false), true);
    EXPECT_EQ(Mgr::GetJsonValue<bool>(R"({"on":1})", "on", false), false);
    EXPECT_EQ(Mgr::GetJsonValue<std::string>(R"({"n":12})", "n", ""), "12");
    EXPECT_FLOAT_EQ(Mgr::GetJsonValue<float>(R"({"r":"0.5"})", "r", 1.0f), 0.5f);
}

TEST_F(MgrTest, DebugLinesCarryTheirTagsOnlyWhenLoggingIsOn) {
    Mgr& mgr = Mgr::Instance();
    mgr.OnGameInit();  // DefaultProxy: logging on
    sdk::utils::AdEvent event;
    event.Put1("giftAD");
    struct Case {
        const char* line;
        std::function<void()> run;
    };
    // Contains looks for these lines letter by letter, so their spelling is part of the check and
    // must change together with the log calls in Mgr.
    const Case cases[] = {
        {"SdkMgr:--Is-key:LoadingReady-True", [&] { (void)mgr.Is("LoadingReady"); }},
        {"SdkMgr:--getString-SysLanguageCode,:en", [&] { (void)mgr.GetString("SysLanguageCode", ""); }},
        {"SdkMgr:--getInt-NotchScreen:0", [&] { (void)mgr.GetInt("NotchScreen"); }},
        {"SdkMgr:--load2ShowFullAd--hadCache:True", [&] { (void)mgr.Load2ShowAd(1, nullptr, nullptr); }},
        {"SdkMgr:--Load2ShowRewsardAd--staticsBean==null",
         [&] { mgr.Load2ShowRewardAd(2, nullptr, nullptr, nullptr); }},
        {"SdkMgr:--Load2ShowRewsardAd--staticsBean==ext_key1,giftAD#",
         [&] { mgr.Load2ShowRewardAd(2, &event, nullptr, nullptr); }},
        {"SdkMgr:--Load2ShowRewsardAd--hadCache:True", [&] { mgr.Load2ShowRewardAd(2, nullptr, nullptr, nullptr); }},
        {"SdkMgr:--ShowOpenAd--hadCache:True", [&] { (void)mgr.ShowOpenAd(1, nullptr, nullptr); }},
        {"SdkMgr:--ShowFullAd--hadCache:True", [&] { (void)mgr.ShowAd(1, nullptr, nullptr); }},
        {"SdkMgr:--ShowRewardAd--hadCache:True", [&] { (void)mgr.ShowRewardAd(1, nullptr, nullptr, nullptr); }},
        {"SdkMgr:--Load2ShowBanner--hadCache:True", [&] { mgr.Load2ShowBanner(1, nullptr); }},
        {"SdkMgr:--setBannerVisible,True", [&] { mgr.SetBannerVisible(true); }},
        {"SdkMgr:--HadCache,1", [&] { (void)mgr.HadCache(1); }},
        {"SdkMgr:--AdPageShow,", [&] { mgr.AdPageShow(1, nullptr); }},
        {"SdkMgr:--AdPageClick,", [&] { mgr.AdPageClick(1, nullptr); }},
        {"SdkMgr:--Track-eventName:level_win--espands:eb_key1,12#",
         [&] { mgr.Track(512, "level_win", "eb_key1,12#"); }},
        {"SdkMgr:--Jump-Market--url:", [&] { mgr.Jump("Market", ""); }},
        {"SdkMgr:--SetKeyVal-ludexlog:1", [&] { mgr.SetKeyVal("ludexlog", "1"); }},
        {"SdkMgr:--On-GameEnter", [&] { mgr.On("GameEnter"); }},
        {"SdkMgr:--OnGameEnter", [&] { mgr.OnGameEnter(); }},
        {"SdkMgr:--GetAb-GetJsonValue:jo:", [&] { (void)mgr.GetAb<int>("eid", "wz_state", 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture on;
        c.run();
        EXPECT_TRUE(on.Contains(c.line));
        // Repeating the same call with logging off shows that the flag is read per call. The
        // prefix tested here starts every line in the table, and the flag goes back on for the
        // next case.
        sdk::bridge::TestMgr::Instance().SetNeedLog(false);
        engine::LogCapture off;
        c.run();
        EXPECT_FALSE(off.Contains("SdkMgr:--"));
        sdk::bridge::TestMgr::Instance().SetNeedLog(true);
    }
}

TEST_F(MgrTest, AppCurrencyTravelsAsOneJsonValueAndAnEmptyUnitSendsNothing) {
    engine::RecordingNativeRuntime runtime;
    Mgr& mgr = Mgr::Instance();
    mgr.SetBridgeChoice(BridgeKind::Native, &runtime);
    mgr.OnGameInit();
    // Drops whatever OnGameInit sent, so the counts below cover only SetAppCurrency.
    runtime.ClearCalls();
    mgr.SetAppCurrency("", 1.0f, 2);
    EXPECT_TRUE(runtime.CallsTo("SetKeyVal").empty());
    mgr.SetAppCurrency("EUR", 0.1f, 2);
    const auto calls = runtime.CallsTo("SetKeyVal");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].AsString(), "AppCurrency");
    // The exact text matters: the float 0.1f must appear as 0.1, where widening it to double would
    // print 0.10000000149011612.
    EXPECT_EQ(calls[0].args[1].AsString(), R"({"currencyRate":0.1,"currenyUnit":"EUR","decimalPoint":2})");
}

TEST(AdEventText, PairsJoinInInsertionOrderAndEmptyOrRepeatedKeysAreNotAdded) {
    engine::LogCapture log;
    sdk::utils::AdEvent event;
    event.Put12(std::string("3"), std::string("5")).Put("", "x").Put("count", 7).Put("vip", true);
    event.Put1("again");
    // Each pair ends in # and a bool is written True. Put12 already set ext_key1, so the later
    // Put1 leaves 3 in place.
    EXPECT_EQ(event.ToString(), "ext_key1,3#ext_key2,5#count,7#vip,True#");
    EXPECT_TRUE(log.Contains("advert event already has key 'ext_key1', kept the first value"));
    EXPECT_EQ(sdk::utils::AdEvent::Text(nullptr), "");
    EXPECT_EQ(sdk::utils::AdEvent().ToString(), "");
}
