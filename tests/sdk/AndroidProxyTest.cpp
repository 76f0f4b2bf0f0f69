/*
 * Checks how the bridge manager talks to the native side, using a runtime that records calls and
 * lets a test send events back. A test starts Mgr with that runtime, makes requests, takes the
 * callback object out of the recorded arguments and invokes it, in several cases from another
 * thread. Events then wait until Frame runs them on the main thread, so counters are checked
 * before and after that call. The later tests make the runtime fail, at start-up or in single
 * calls, and check the fallback and the default answers.
 */
#include "SdkTestSupport.h"

#include "engine/Debug.h"
#include "platform/null/RecordingNativeRuntime.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/utils/AdEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

using engine::NativeKind;
using engine::NativeValue;
using engine::RecordingNativeRuntime;
using sdk::bridge::BridgeKind;
using sdk::bridge::Mgr;
using sdk::bridge::interf::AdType;

namespace {

// "Method:returns(arg,arg)", callback objects named by the interface they implement.
std::string Describe(const RecordingNativeRuntime& runtime, const RecordingNativeRuntime::CallRecord& call) {
    // The comma test relies on described arguments having text: even an empty string gives
    // "string:", so a comma still follows it.
    std::string args;
    for (const NativeValue& arg : call.args) {
        if (!args.empty()) args += ',';
        // A null object goes to the other branch, as it has no interface to look up.
        if (arg.Kind() == NativeKind::Object && arg.AsObject())
            args += "object:" + runtime.InterfaceOf(arg.AsObject());
        else
            args += arg.Describe();
    }
    // Gives, for example, LoadAd:void(int:3), so one comparison covers the method, its return kind
    // and the kinds, values and order of its arguments.
    return fmt::format("{}:{}({})", call.method, engine::NativeKindName(call.returns), args);
}

// Keeps the order of the calls, so comparing whole lists also catches extra, missing and swapped
// calls.
std::vector<std::string> DescribeAll(const RecordingNativeRuntime& runtime) {
    std::vector<std::string> out;
    for (const auto& call : runtime.Calls()) out.push_back(Describe(runtime, call));
    return out;
}

}  // namespace

// Makes the runtime ready but does not start the bridge, so a test can set answers first and then
// call Start.
class AndroidProxyTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        runtime_ = std::make_unique<RecordingNativeRuntime>();
        // Has to be in place before Start, because TestConfig is read during OnGameInit.
        runtime_->SetAnswerFor("getString", "TestConfig", NativeValue::String(R"({"log":false})"));
    }
    void TearDown() override {
        // Threads may still be delivering events, so they are finished before the base class tears
        // down.
        runtime_->JoinThreads();
        SdkTest::TearDown();
    }

    Mgr& Start() {
        Mgr& mgr = Mgr::Instance();
        // The choice comes before OnGameInit, which sets up the proxy from it. Mgr gets a raw
        // pointer; the fixture keeps ownership.
        mgr.SetBridgeChoice(BridgeKind::Native, runtime_.get());
        mgr.OnGameInit();
        return mgr;
    }

    // The callback object handed over with the last call of method (its object argument at index).
    engine::NativeRef CallbackOf(std::string_view method, std::size_t index) const {
        const auto calls = runtime_->CallsTo(method);
        // A missing call or argument gives null instead of reading past the end, so a test can
        // assert on the result.
        if (calls.empty() || calls.back().args.size() <= index) return nullptr;
        return calls.back().args[index].AsObject();
    }

    std::unique_ptr<RecordingNativeRuntime> runtime_;
};

TEST_F(AndroidProxyTest, GameInitFindsTheBridgeObjectThroughTheActivityAndTellsItGameInit) {
    engine::LogCapture log;
    Mgr& mgr = Start();
    EXPECT_STREQ(mgr.getBridge().TypeName(), "AndroidProxy");
    EXPECT_FALSE(mgr.IsEmptyPackage());
    const std::vector<std::string> calls = DescribeAll(*runtime_);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "On:void(string:GameInit)");
    EXPECT_EQ(calls[1], "getString:string(string:TestConfig,string:)");
    EXPECT_EQ(calls[2], "SetKeyVal:void(string:testMode,string:0)");
    // The activity's text is JSON, and its bridge entry names the class to load.
    EXPECT_TRUE(log.Contains("clazz:{\"bridge\":\"tintmaze.sdk.Bridge\""));
    EXPECT_TRUE(log.Contains("SdkMgr:bridge:AndroidProxy"));
}

// Native methods are called by name with a plain list of values, so a swapped argument would still
// compile; the recorded text is what catches it.
TEST_F(AndroidProxyTest, EveryOperationKindCallsTheNativeMethodWithItsArgumentOrder) {
    Mgr& mgr = Start();
    sdk::utils::AdEvent event;
    // Becomes ext_key1,noDouble# in the calls below, while a null event is sent as an empty string
    // and not left out.
    event.Put1("noDouble");
    struct Case {
        const char* name;
        std::function<void(Mgr&)> run;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"game enter", [](Mgr& m) { m.OnGameEnter(); }, {"On:void(string:GameEnter)"}},
        {"load an interstitial", [](Mgr& m) { m.LoadAd(3); }, {"LoadAd:void(int:3)"}},
        {"show an interstitial asks for the cache first",
         [&](Mgr& m) { (void)m.Load2ShowAd(3, &event, [] {}); },
         {"HadCache:bool(int:3)", "Load2ShowAd:bool(int:3,string:ext_key1,noDouble#,object:tintmaze.sdk.IAdCallback)"}},
        {"show the opening advert",
         [&](Mgr& m) { (void)m.ShowOpenAd(1, nullptr, [] {}); },
         {"HadCache:bool(int:1)", "ShowOpenAd:bool(int:1,string:,object:tintmaze.sdk.IAdCallback)"}},
        {"show a loaded interstitial",
         [&](Mgr& m) { (void)m.ShowAd(3, nullptr, [] {}); },
         {"HadCache:bool(int:3)", "ShowAd:bool(int:3,string:,object:tintmaze.sdk.IAdCallback)"}},
        {"load a rewarded advert", [](Mgr& m) { m.LoadRewardAd(7); }, {"LoadRewardAd:void(int:7)"}},
        {"show a rewarded advert",
         [&](Mgr& m) {
             // Rewarded shows expect no HadCache call first, unlike the interstitial and opening
             // adverts above.
             m.Load2ShowRewardAd(
                 7, &event, [] {}, [] {});
         },
         {"Load2ShowRewardAd:void(int:7,string:ext_key1,noDouble#,object:tintmaze.sdk.IAdCallback)"}},
        {"show a loaded rewarded advert",
         [&](Mgr& m) {
             (void)m.ShowRewardAd(
                 7, nullptr, [] {}, [] {});
         },
         {"ShowRewardAd:bool(int:7,string:,object:tintmaze.sdk.IAdCallback)"}},
        {"banner",
         [&](Mgr& m) {
             m.Load2ShowBanner(2, &event);
             m.SetBannerVisible(false);
         },
         {"Load2ShowBanner:void(int:2,string:ext_key1,noDouble#)", "SetBannerVisible:void(bool:false)"}},
        {"advert page",
         [&](Mgr& m) {
             m.AdPageShow(7, &event);
             m.AdPageClick(7, nullptr);
         },
         {"AdPageShow:void(int:7,string:ext_key1,noDouble#)", "AdPageClick:void(int:7,string:)"}},
        {"ad listener",
         [](Mgr& m) { m.AddAdListener(5, std::make_shared<sdk::bridge::interf::AdAction>()); },
         {"AddAdListener:void(int:5,object:tintmaze.sdk.IAdCallback)"}},
        {"A/B request and listener",
         [](Mgr& m) {
             m.PostAbRequest("eid");
             m.AddAbListener("rate", std::make_shared<sdk::bridge::interf::AbAction>());
         },
         {"PostAbRequest:void(string:eid)", "AddAbListener:void(string:rate,object:tintmaze.sdk.IAbCallback)"}},
        {"analytics",
         [](Mgr& m) { m.Track(512, "level_win", "eb_key1,12#"); },
         {"Track:void(int:512,string:level_win,string:eb_key1,12#)"}},
        {"jump",
         [](Mgr& m) { m.Jump("PrivacyCenter", "https://a.example/p"); },
         {"Jump:void(string:PrivacyCenter,string:https://a.example/p)"}},
        {"queries",
         [](Mgr& m) {
             (void)m.Is("NetworkOk");
             (void)m.GetString("AbContent", "eid");
             (void)m.GetInt("NotchScreen");
             (void)m.GetLong("CurrentNtpTime");
         },
         {"Is:bool(string:NetworkOk)", "getString:string(string:AbContent,string:eid)",
          "getInt:int(string:NotchScreen)", "getLong:long(string:CurrentNtpTime)"}},
        {"key/value",
         [](Mgr& m) { m.SetKeyVal("AppLanguageCode", "de"); },
         {"SetKeyVal:void(string:AppLanguageCode,string:de)"}},
        {"share listener",
         [](Mgr& m) { m.SetFissionListener([](auto...) {}); },
         {"SetObject:void(string:SetFissionListener,object:tintmaze.sdk.IShareCallback)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one started manager, so the calls of start-up and of the previous row are
        // removed first.
        runtime_->ClearCalls();
        c.run(mgr);
        EXPECT_EQ(DescribeAll(*runtime_), c.calls);
    }
}

TEST_F(AndroidProxyTest, RewardRunsOnceOnTheMainThreadAfterEventsFromANativeThread) {
    Mgr& mgr = Start();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    int rewards = 0;
    // The listener and the reward action change plain variables without a lock. That works because
    // both run inside Frame on the main thread, which the thread checks confirm.
    auto listener = std::make_shared<sdk::bridge::interf::AdAction>([&](AdType type) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back(sdk::bridge::interf::ToString(type));
    });
    mgr.AddAdListener(7, listener);
    mgr.Load2ShowRewardAd(
        7, nullptr,
        [&] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++rewards;
        },
        [&] { ADD_FAILURE() << "the failure action ran"; });
    const engine::NativeRef callback = CallbackOf("Load2ShowRewardAd", 2);
    ASSERT_TRUE(callback);
    // After the join the three events have been sent, so a single Frame is enough to deliver them.
    std::thread native([&] {
        for (const char* event : {"OnAdShow", "OnRewarded", "OnAdClosed"})
            runtime_->Invoke(callback, event, {NativeValue::Int(7)});
    });
    native.join();
    EXPECT_EQ(rewards, 0);  // nothing reaches the game during the native call
    Frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(seen.size(), 3u);
    runtime_->Invoke(callback, "OnRewarded", {NativeValue::Int(7)});
    Frame();
    EXPECT_EQ(rewards, 1);  // the reward was cleared when it ran
}

TEST_F(AndroidProxyTest, InterstitialCompletionRunsOnCloseAndIsDroppedWithoutALoadedAdvert) {
    Mgr& mgr = Start();
    struct Case {
        bool loaded;
        int expectedCompletions;
    };
    // The answer to HadCache decides: with true the action runs at OnAdClosed, with false it does
    // not run even though the same events are sent. OnAdShow alone completes nothing in either
    // case.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.loaded ? "loaded" : "not loaded");
        runtime_->SetAnswer("HadCache", NativeValue::Bool(c.loaded));
        int completions = 0;
        (void)mgr.Load2ShowAd(3, nullptr, [&] { ++completions; });
        const engine::NativeRef callback = CallbackOf("Load2ShowAd", 2);
        runtime_->Invoke(callback, "OnAdShow", {NativeValue::Int(3)});
        Frame();
        EXPECT_EQ(completions, 0);
        runtime_->Invoke(callback, "OnAdClosed", {NativeValue::Int(3)});
        Frame();
        EXPECT_EQ(completions, c.expectedCompletions);
    }
}

TEST_F(AndroidProxyTest, EventsForAnotherPositionOrAfterTheListenerLeftDoNothing) {
    Mgr& mgr = Start();
    int failures = 0;
    int heard = 0;
    auto listener = std::make_shared<sdk::bridge::interf::AdAction>([&](AdType) { ++heard; });
    mgr.AddAdListener(7, listener);
    mgr.Load2ShowRewardAd(
        7, nullptr, [] {}, [&] { ++failures; });
    const engine::NativeRef callback = CallbackOf("Load2ShowRewardAd", 2);
    // The callback was handed over for position 7, so an event carrying 8 reaches neither the
    // failure action nor the listener.
    runtime_->Invoke(callback, "OnAdFail", {NativeValue::Int(8)});
    Frame();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(heard, 0);
    runtime_->InvokeOnThread(callback, "OnAdFail", {NativeValue::Int(7)});
    runtime_->JoinThreads();
    // The failure event is already waiting here. Listeners are looked up at delivery, so removing
    // one in between silences it, while the failure action belongs to the show request and still
    // runs.
    mgr.RemoveAdListener(7, listener);  // the panel went away before the next frame
    Frame();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(heard, 0);
}

TEST_F(AndroidProxyTest, AbAndNetworkTimeArrivalsReachTheirListenersOnTheNextFrame) {
    // Says that network time is not ready; set ahead of Start so that no earlier question gets
    // another answer.
    runtime_->SetAnswerFor("Is", "InitNtpTime", NativeValue::Bool(false));
    Mgr& mgr = Start();
    std::vector<std::string> heard;
    mgr.AddAbListener("eid", std::make_shared<sdk::bridge::interf::AbAction>(
                                 [&](bool isCache) { heard.push_back(fmt::format("eid:{}", isCache)); }));
    mgr.AddNtpListener(std::make_shared<sdk::bridge::interf::Action>([&] { heard.push_back("ntp"); }));
    const engine::NativeRef ab = CallbackOf("AddAbListener", 1);
    const engine::NativeRef ntp = CallbackOf("AddNtpListener", 0);
    ASSERT_TRUE(ab && ntp);
    // Carries a key other than the listener's, so it must leave no entry. That also makes the
    // order of these two threads unimportant.
    runtime_->InvokeOnThread(ab, "OnAbSuccess", {NativeValue::String("rate"), NativeValue::Bool(false)});
    runtime_->InvokeOnThread(ab, "OnAbSuccess", {NativeValue::String("eid"), NativeValue::Bool(true)});
    // This join does fix an order: the A/B event has to be waiting before the network time event,
    // as the expected list relies on it.
    runtime_->JoinThreads();
    runtime_->InvokeOnThread(ntp, "OnNtpGet", {});
    runtime_->JoinThreads();
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"eid:true", "ntp"}));
}

TEST_F(AndroidProxyTest, AFailedStartFallsBackToEmptyProxyWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(RecordingNativeRuntime&)> breakIt;
        const char* reason;
    };
    const Case cases[] = {
        {"bridge class missing", [](RecordingNativeRuntime& r) { r.SetBridgeMissing(true); }, "ClassNotFoundException"},
        {"activity text not JSON", [](RecordingNativeRuntime& r) { r.SetActivityText("Activity@12ab"); },
         "not a JSON object"},
        {"GameInit throws natively", [](RecordingNativeRuntime& r) { r.FailOn("On"); }, "native On failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runtime of the previous round is already destroyed, so state that may point to it is
        // dropped before Mgr is used again.
        engine::ProcessState::ResetAll();
        RecordingNativeRuntime runtime;
        // The fault is set before OnGameInit because failing at start is what brings in
        // EmptyProxy; a call that fails later only gives a default answer.
        c.breakIt(runtime);
        engine::LogCapture log;
        Mgr& mgr = Mgr::Instance();
        mgr.SetBridgeChoice(BridgeKind::Native, &runtime);
        mgr.OnGameInit();
        EXPECT_TRUE(mgr.IsEmptyPackage());
        EXPECT_TRUE(log.Contains("SdkMgr->Init Failed Use EmptyProxy:"));
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains("SdkMgr:bridge:EmptyProxy"));
        int rewards = 0;
        mgr.Load2ShowRewardAd(
            1, nullptr, [&] { ++rewards; }, nullptr);
        EXPECT_EQ(rewards, 1);  // no adverts; rewards granted at once
    }
    engine::ProcessState::ResetAll();
    // Choosing the native bridge without a runtime also ends in the empty package.
    Mgr::Instance().SetBridgeChoice(BridgeKind::Native, nullptr);
    Mgr::Instance().OnGameInit();
    EXPECT_TRUE(Mgr::Instance().IsEmptyPackage());
}

TEST_F(AndroidProxyTest, AFailingNativeCallIsLoggedAndAnswersTheEmptyDefault) {
    Mgr& mgr = Start();
    // Failures are switched on after Start, so the native bridge is already in use and stays.
    // HadCache is not in the list, so Load2ShowAd gets as far as its own failing call.
    for (const char* method : {"Is", "getString", "getInt", "getLong", "Load2ShowAd", "LoadAd", "Track"})
        runtime_->FailOn(method);
    engine::LogCapture log;
    EXPECT_FALSE(mgr.Is("NetworkOk"));
    EXPECT_EQ(mgr.GetString("AbContent", "eid"), "");
    EXPECT_EQ(mgr.GetInt("FullAdTimes"), 0);
    EXPECT_EQ(mgr.GetLong("CurrentNtpTime"), 0);
    EXPECT_FALSE(mgr.Load2ShowAd(3, nullptr, [] {}));
    mgr.LoadAd(3);
    mgr.Track(512, "x", "");
    // One line for each of the seven calls above, including LoadAd and Track, which have no result
    // that could show the failure.
    EXPECT_EQ(log.Count("SDK: native "), 7u);
}

// A null answer can come as a default value or as a null object reference; both turn into an empty
// string, so callers need no null check.
TEST_F(AndroidProxyTest, NativeNullStringAnswersAreTheEmptyText) {
    Mgr& mgr = Start();
    runtime_->SetAnswerFor("getString", "Host", NativeValue());
    runtime_->SetAnswerFor("getString", "GaId", NativeValue::Object(nullptr));
    EXPECT_EQ(mgr.GetString("Host", ""), "");
    EXPECT_EQ(mgr.GetString("GaId", ""), "");
}
