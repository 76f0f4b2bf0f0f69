/*
 * Drives SDKManager through its static calls and watches the effects from outside: switches,
 * recorded tracks, log lines, opened addresses, the loading bar and share callbacks. The order is
 * the same wherever a test picks its bridge: load the ads configuration, choose the bridge, then
 * call OnGameInit, which reads the remote content. SDKManager and Mgr hold state for the whole
 * process, so tests that start the SDK several times reset both between cases. With the native
 * bridge, a RecordingNativeRuntime plays the other side: it gives prepared answers and keeps the
 * calls it received.
 */
#include "AdsTestSupport.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/null/NullUrlOpener.h"
#include "sdk/Sdk.h"
#include "sdk/SdkAb.h"
#include "sdk/bridge/proxy/DefaultProxy.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

using engine::NativeValue;
using GF::SDKManager;

class SDKManagerTest : public AdsTest {};

// The table shows the precedence of the keys. Fun needs lucky_gold_switch or wz_state on, no
// game_gold_switch of 0, and the native permission. Rate is on if either fun_rate key is.
// Unreadable or missing content leaves fun and rate off but audit mode on.
TEST_F(SDKManagerTest, RemoteSwitchesFollowTheAbContentAndItsFallbacks) {
    struct Case {
        const char* content;  // every group's content; nullptr: the native null
        bool allowGameFun;    // native "AllowGameFun"
        bool fun;
        bool rate;
        // Audit mode is the default, so only explicit content ends it: audit_mode_switch with 0 or
        // 2, or audit_mode_state with 0. The switch goes before the state: with switch 0 and state
        // 1 the result is false.
        bool audit;
    };
    const Case cases[] = {
        {R"({"fun_rate_switch":1,"lucky_gold_switch":2,"audit_mode_switch":2,"lucky_gift_switch":1,"game_gold_switch":1})",
         true, true, true, false},
        {R"({"fun_rate_switch":0,"lucky_gold_switch":0,"audit_mode_switch":0,"lucky_gift_switch":0,"game_gold_switch":0})",
         true, false, false, false},
        {R"({"lucky_gold_switch":1})", false, false, false, true},  // the native side forbids the economy
        {R"({"wz_state":1})", true, true, false, true},
        {R"({"lucky_gold_switch":"1"})", true, true, false, true},  // a number as text still counts
        {R"({"lucky_gold_switch":2,"game_gold_switch":0})", true, false, false, true},
        {R"({"fun_rate_switch":0,"fun_rate_state":1})", true, false, true, true},
        {R"({"audit_mode_switch":0,"audit_mode_state":1})", true, false, false, false},
        {R"({"audit_mode_state":1})", true, false, false, true},
        {R"({"audit_mode_state":0})", true, false, false, false},
        {"{}", true, false, false, true},
        {"not json", true, false, false, true},
        {"[1]", true, false, false, true},
        {"", true, false, false, true},
        {nullptr, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content == nullptr ? "null" : c.content);
        SDKManager::Reset();
        sdk::bridge::Mgr::Instance().Reset();
        engine::RecordingNativeRuntime runtime;
        runtime.SetAnswerFor("getString", "TestConfig", NativeValue::String("{}"));
        // A default NativeValue stands for a native null, which must lead to the same fallbacks as
        // text that is no JSON object.
        runtime.SetAnswerFor("getString", "AbContent",
                             c.content == nullptr ? NativeValue() : NativeValue::String(c.content));
        runtime.SetAnswerFor("Is", "AllowGameFun", NativeValue::Bool(c.allowGameFun));
        sdk::ad::AdsData::Load(AdsConfig());
        // The bridge gets the address of a runtime that lives only for this pass of the loop,
        // hence the reset at the end of the pass.
        sdk::bridge::Mgr::Instance().SetBridgeChoice(sdk::bridge::BridgeKind::Native, &runtime);
        SDKManager::OnGameInit();
        EXPECT_EQ(SDKManager::IsFunOpen(), c.fun);
        EXPECT_EQ(SDKManager::IsRateOpen(), c.rate);
        EXPECT_EQ(sdk::SdkAb::IsAuditMode(), c.audit);
        // Native threads are finished first, then the manager and the bridge are reset while the
        // runtime still exists.
        runtime.JoinThreads();
        SDKManager::Reset();
        sdk::bridge::Mgr::Instance().Reset();
    }
}

// Both mocks answer from their built-in content: the desktop one has its gold and rate switches at
// 1 or 2, the fallback has them at 0. No runtime is passed, since neither needs a native side.
TEST_F(SDKManagerTest, TheDesktopAndFallbackMocksGiveTheEconomyOnAndOff) {
    for (const auto kind : {sdk::bridge::BridgeKind::Platform, sdk::bridge::BridgeKind::Empty}) {
        const bool desktop = kind == sdk::bridge::BridgeKind::Platform;
        SCOPED_TRACE(desktop ? "desktop" : "fallback");
        SDKManager::Reset();
        sdk::bridge::Mgr::Instance().Reset();
        sdk::ad::AdsData::Load(AdsConfig());
        sdk::bridge::Mgr::Instance().SetBridgeChoice(kind);
        SDKManager::OnGameInit();
        EXPECT_EQ(SDKManager::IsFunOpen(), desktop);
        EXPECT_EQ(SDKManager::IsRateOpen(), desktop);
        EXPECT_EQ(sdk::bridge::Mgr::Instance().IsEmptyPackage(), !desktop);
    }
}

TEST_F(SDKManagerTest, NewEidContentFromANativeThreadTurnsTheEconomyOnAtTheNextFrame) {
    sdk::ad::AdsData::Load(AdsConfig());
    runtime_ = std::make_unique<engine::RecordingNativeRuntime>();
    // The first content must be in place before OnGameInit, which reads it and leaves the economy
    // off.
    runtime_->SetAnswerFor("getString", "AbContent", NativeValue::String(R"({"lucky_gold_switch":0})"));
    sdk::bridge::Mgr::Instance().SetBridgeChoice(sdk::bridge::BridgeKind::Native, runtime_.get());
    SDKManager::OnGameInit();
    EXPECT_FALSE(SDKManager::IsFunOpen());
    const auto listen = runtime_->CallsTo("AddAbListener");
    // ASSERT, because the lines below index into the list. The recorded call carries the group
    // name first and the listener object second; that object is what the native side later calls
    // back.
    ASSERT_EQ(listen.size(), 1u);
    EXPECT_EQ(listen[0].args[0].AsString(), "eid");
    // Changing the answer alone has no effect; the new content counts only after the listener has
    // been told about it.
    runtime_->SetAnswerFor("getString", "AbContent", NativeValue::String(R"({"lucky_gold_switch":1})"));
    runtime_->InvokeOnThread(listen[0].args[1].AsObject(), "OnAbSuccess",
                             {NativeValue::String("eid"), NativeValue::Bool(false)});
    runtime_->JoinThreads();
    // The callback has already run on its thread, yet the switch is unchanged: its work is queued
    // for the main loop, so game state never changes in the middle of a frame.
    EXPECT_FALSE(SDKManager::IsFunOpen());
    Frame();
    EXPECT_TRUE(SDKManager::IsFunOpen());
}

// Values become "key,value#" pairs: value1 under eb_key1, value2 under eb_key2, then the extra
// entries. For example "1" and 10000 give "eb_key1,1#eb_key2,10000#".
TEST_F(SDKManagerTest, AnalyticsCommitsSendTheSourceNameAndExpandedPairs) {
    sdk::bridge::Mgr::Instance().OnGameInit();
    struct Case {
        const char* name;
        std::function<void()> commit;
        int src;
        const char* expands;
        const char* logLine;
    };
    const Case cases[] = {
        {"value1 only", [] { SDKManager::Track512Commit("level_win", 12); }, 512, "eb_key1,12#",
         "SDK>>>>SDK>>>>发送512埋点事件:level_win  ***参数1:[12]  ***参数2:[]"},
        {"both values", [] { SDKManager::Track512Commit("diamond_up", "1", 10000); }, 512, "eb_key1,1#eb_key2,10000#",
         "发送512埋点事件:diamond_up  ***参数1:[1]  ***参数2:[10000]"},
        {"extra entries in order",
         [] {
             // An absent value1 leaves out eb_key1 altogether, and the entry with an empty key is
             // dropped. The rest keeps the given order, z before a, and is not sorted.
             SDKManager::Track512Commit("skin", std::nullopt, "b",
                                        {{"z", std::string("1")}, {"", std::string("x")}, {"a", std::string("2")}});
         },
         512, "eb_key2,b#z,1#a,2#", "\n额外参数Key:z***额外参数Value:1"},
        {"an absent extra value removes its key",
         [] {
             // The extra entry names the same key that "v" was stored under, so its absent value
             // takes that pair out again and no pairs remain.
             SDKManager::Track512Commit("gift", "v", std::nullopt, {{"eb_key1", std::nullopt}});
         },
         512, "", ""},
        {"special source", [] { SDKManager::Track513Commit("special", "x"); }, 513, "eb_key1,x#",
         "SDK>>>>513事件为特殊事件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record gathers tracks across cases; clearing it makes the size check below mean one
        // track per commit.
        sdk::SdkRecord::Instance().Clear();
        engine::LogCapture log;
        c.commit();
        ASSERT_EQ(sdk::SdkRecord::Instance().Tracks().size(), 1u);
        const sdk::TrackEntry& sent = sdk::SdkRecord::Instance().Tracks()[0];
        EXPECT_EQ(sent.src, c.src);
        EXPECT_EQ(sent.expands, c.expands);
        EXPECT_TRUE(log.Contains(c.logLine));
    }
}

TEST_F(SDKManagerTest, JumpsOpenTheirPagesAndRefuseAddressesOfOtherKinds) {
    engine::NullUrlOpener opener;
    SDKManager::SetUrlOpener(&opener);
    sdk::bridge::Mgr::Instance().OnGameInit();
    using Proxy = sdk::bridge::proxy::DefaultProxy;
    struct Case {
        const char* name;
        std::function<void()> jump;
        // Addresses the opener must have received, in order. A refused jump expects an empty list,
        // so it has to be stopped before it reaches the opener.
        std::vector<std::string> opened;
        // Part of the log line that reports a refusal; nullptr for jumps that go through.
        const char* refusal;
    };
    const Case cases[] = {
        {"privacy page", [] { SDKManager::Jump2PrivacyCenter(); }, {Proxy::kPrivacyUrl}, nullptr},
        {"given terms page",
         [] { SDKManager::Jump2TermsUse("https://a.example/t"); },
         {"https://a.example/t"},
         nullptr},
        {"store page", [] { SDKManager::Jump2GpMark(); }, {Proxy::kMarketUrl}, nullptr},
        {"social page", [] { SDKManager::Jump2FbPage(); }, {Proxy::kFbPageUrl}, nullptr},
        {"contact address", [] { SDKManager::Jump2Email(); }, {"mailto:support@tintmaze.example"}, nullptr},
        {"script address", [] { SDKManager::Jump2TermsUse("javascript:alert(1)"); }, {}, "refused jump"},
        {"local file", [] { SDKManager::Jump2PrivacyCenter("file:///etc/passwd"); }, {}, "refused jump"},
        {"mail with headers", [] { SDKManager::Jump2Email("a@b.example?bcc=c@d.example"); }, {}, "not a plain address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opener.Clear();
        engine::LogCapture log;
        c.jump();
        EXPECT_EQ(opener.Opened(), c.opened);
        if (c.refusal != nullptr) {
            EXPECT_TRUE(log.Contains(c.refusal));
        }
    }
    // Asks the opener directly, without SDKManager: it turns down an unsupported scheme by itself.
    EXPECT_FALSE(opener.Open("ftp://x.example/f"));
}

TEST_F(SDKManagerTest, TheLoadingBarFillsIn15SecondsOrSpeedsUpOnceTheSdkIsReady) {
    struct Case {
        std::optional<double> readyAt;  // seconds; absent: never ready
        double doneAt;
    };
    // Until the SDK is ready the bar runs at normal speed, afterwards 3.5 times as fast. Ready at
    // 2 s, it has 13 of its 15 s left and needs 13 / 3.5 = 3.7 s for them, so it is done at about
    // 5.7 s.
    for (const Case c : {Case{2.0, 2.0 + 13.0 / 3.5}, Case{std::nullopt, 15.0}}) {
        SCOPED_TRACE(c.readyAt ? "ready at 2 s" : "never ready");
        SDKManager::Reset();
        sdk::bridge::Mgr::Instance().Reset();
        // The expected times are absolute, so the clock must start from zero in each case.
        engine::Time::Reset();
        sdk::ad::AdsData::Load(AdsConfig());
        engine::RecordingNativeRuntime runtime;
        bool ready = false;
        runtime.SetAnswerFor("Is", "LoadingReady", NativeValue::Bool(false));
        sdk::bridge::Mgr::Instance().SetBridgeChoice(sdk::bridge::BridgeKind::Native, &runtime);
        SDKManager::OnGameInit();
        engine::GameObject* root = engine::GameObject::Create("Loading", nullptr, true);
        auto* bar = root->AddComponent<engine::Image>();
        auto* label = root->AddComponent<engine::Text>();
        bar->SetFillAmount(0.0f);
        // A negative time means "not entered yet" and keeps the loop below running.
        double entered = -1.0;
        SDKManager::OnGameEnter(
            bar, [&] { entered = engine::Time::time; }, label);
        const float step = 1.0f / 60.0f;
        std::string textAt1s;
        // The limit of 20 s lies beyond the slowest expected end, so a bar that never completes
        // fails the checks instead of hanging the test.
        while (entered < 0.0 && engine::Time::time < 20.0) {
            engine::World::Get().Tick(step);
            // The answer changes after the tick, so the bar can notice it in the next frame at the
            // earliest; the tolerance below covers such a delay.
            if (!ready && c.readyAt && engine::Time::time >= *c.readyAt) {
                ready = true;
                runtime.SetAnswerFor("Is", "LoadingReady", NativeValue::Bool(true));
            }
            if (textAt1s.empty() && engine::Time::time >= 1.0) textAt1s = label->text;
        }
        // 0.1 s allows for six frames of 1/60 s.
        EXPECT_NEAR(entered, c.doneAt, 0.1);
        // 1 / 15 is 6.67 %, and the label cuts the fraction off instead of rounding. Both cases
        // agree, as neither is ready after one second.
        EXPECT_EQ(textAt1s, "6 %");  // 1 s of 15 s
        EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
        EXPECT_EQ(label->text, "100 %");
        EXPECT_TRUE(GF::AdsManager::IsInit());
        EXPECT_FALSE(runtime.CallsTo("On").empty());
        EXPECT_EQ(runtime.CallsTo("On").back().args[0].AsString(), "GameEnter");
        // Removes this case's bar and label, so they do not tick along in the next one.
        engine::World::Get().Clear();
    }
}

TEST_F(SDKManagerTest, StartUpLogsTheVersionAndTheChosenBridge) {
    engine::LogCapture log;
    sdk::ad::AdsData::Load(AdsConfig());
    SDKManager::OnGameInit();
    // A second start must not choose the bridge again: its log line is counted once below.
    SDKManager::OnGameInit();
    EXPECT_TRUE(log.Contains("OnGameInit():SDK:SDK_12.0.0"));
    EXPECT_EQ(log.Count("SdkMgr:bridge:DefaultProxy"), 1u);
    EXPECT_EQ(sdk::Sdk::GetSysLanguageCode(), "en");
}

TEST_F(SDKManagerTest, ShareListenersGetTheLastStateAtOnceAndAMissedRewardOnlyOnce) {
    sdk::bridge::Mgr::Instance().OnGameInit();  // DefaultProxy: answers the share listener and "EnterShare"
    std::vector<std::string> first;
    std::vector<std::string> late;
    std::vector<std::string> later;
    // Builds a listener that notes "type:rewardType" in the given list. It holds the list by
    // reference, so the lists must outlive the calls. The test keeps no pointer to the listener
    // itself, so SDKManager has to share ownership for later events to arrive.
    const auto listener = [](std::vector<std::string>& seen) {
        return std::make_shared<const sdk::bridge::interf::ShareAction>(
            [&seen](sdk::bridge::interf::ShareType type, int rewardType, double, int, bool, bool, double) {
                seen.push_back(fmt::format("{}:{}", static_cast<int>(type), rewardType));
            });
    };
    SDKManager::EnterShare(3);  // the reward arrives before anyone listens
    SDKManager::AddShareListener(listener(first));
    SDKManager::AddShareListener(listener(late));
    SDKManager::EnterShare(4);
    SDKManager::AddShareListener(listener(later));
    // Traced: joining gives "2:-1" at once and then the reward missed earlier, "0:2";
    // EnterShare(4) adds the second "0:2".
    EXPECT_EQ(first, (std::vector<std::string>{"2:-1", "0:2", "0:2"}));
    // The first listener has used up the missed reward, so this one gets only the state on
    // joining; its "0:2" comes live from EnterShare(4).
    EXPECT_EQ(late, (std::vector<std::string>{"2:-1", "0:2"}));
    EXPECT_EQ(later, (std::vector<std::string>{"2:-1", "0:2"}));  // the second reward, replayed once
}
