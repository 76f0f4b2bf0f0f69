// The flying gift and the gift panel on their shipped templates: the flight's two motions stay in step across
// pauses and the gift closes on the economy switching off; rewarded answers that come back after the gift panel
// has gone or paid pay nothing.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "PanelScene.h"
#include "economy/WZManage_Rs.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "platform/null/RecordingNativeRuntime.h"
#include "sdk/AdsManager.h"
#include "sdk/ad/AdsData.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/utils/Loom.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIGift2_Rs.h"
#include "ui/UIGift_Rs.h"

namespace gift_panels_test {

using paneltest::kFrame;
using paneltest::PanelScene;

class GiftPanels : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetUpEconomy({"UIEffect_Rs", "UIGift_Rs", "UIGift2_Rs"}));
        UIGift_Rs::ConnectEconomy();
        // the chest's animation, beside the templates
        const std::string skeletons = engine::Application::resourcesPath + "/Skeletons";
        std::filesystem::create_directories(skeletons);
        std::filesystem::copy_file(std::string(TINTMAZE_ASSETS) + "/Resources/Skeletons/gift_box.json",
                                   skeletons + "/gift_box.json", std::filesystem::copy_options::overwrite_existing);
        ASSERT_NE(ui->OpenUI(EUITYPE::UIEffect_Rs), nullptr);
    }
    void TearDown() override {
        if (runtime_) runtime_->JoinThreads();
        PanelScene::TearDown();
        runtime_.reset();
    }
    GameData& Data() { return WZManage_Rs::Data(); }

    std::unique_ptr<engine::RecordingNativeRuntime> runtime_;
};

// ---- the flight ----------------------------------------------------------------------------------------------

// Where the gift should be after `t` seconds of flight, from the template's points: a linear drift from the
// start's y to the exit's y, and three linear legs through the turning points' x.
engine::Vec2 Expected(const UIGift_Rs& gift, float t) {
    const engine::Vec3 s = gift.startP->position();
    const engine::Vec3 e1 = gift.endP->position();
    const engine::Vec3 e2 = gift.rightPos->position();
    const engine::Vec3 out = gift.endPOut->position();
    const float tt = std::min(t, UIGift_Rs::kFlightTime);
    const float y = s.y + (out.y - s.y) * tt / UIGift_Rs::kFlightTime;
    const float a = UIGift_Rs::kLegTimes[0];
    const float b = a + UIGift_Rs::kLegTimes[1];
    float x = 0.0f;
    if (tt < a)
        x = s.x + (e1.x - s.x) * tt / a;
    else if (tt < b)
        x = e1.x + (e2.x - e1.x) * (tt - a) / UIGift_Rs::kLegTimes[1];
    else
        x = e2.x + (out.x - e2.x) * (tt - b) / UIGift_Rs::kLegTimes[2];
    return {x, y};
}

// The picture faces along +x of the screen unless it is shown mirrored.
bool FacesRight(const UIGift_Rs& gift) {
    const engine::Transform* picture = gift.niaoNodeChild.Get();
    return picture->TransformPoint({100.0f, 0.0f, 0.0f}).x > picture->position().x;
}

TEST_F(GiftPanels, PausingTheFlightFreezesBothMotionsAndResumingKeepsThemInStep) {
    struct Case {
        const char* name;
        float pauseAt;   // seconds after opening
        float pauseFor;  // seconds
    };
    const Case cases[] = {
        {"before the flight starts", 0.05f, 2.0f},
        {"mid first leg", 2.0f, 3.0f},
        {"during the first turn", 3.2f, 1.5f},
        {"just before the second turn", 5.9f, 4.0f},
    };
    // One frame of the fastest motion, and a frame's doubt about when the tweens start.
    constexpr float kTolerance = 8.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gift = dynamic_cast<UIGift_Rs*>(ui->OpenUI(EUITYPE::UIGift_Rs));
        ASSERT_NE(gift, nullptr);
        const engine::Ref<UIGift_Rs> ref{gift};
        int flown = 0;  // frames of unpaused flight
        auto step = [&] {
            Frame();
            if (UIGift_Rs* g = ref.Get(); g != nullptr && g->IsFlying() && !g->IsPaused()) ++flown;
        };
        auto position = [&] {
            const engine::Vec3 p = gift->niaoNode->position();
            return engine::Vec2{p.x, p.y};
        };
        auto expectInStep = [&](const char* when) {
            SCOPED_TRACE(when);
            const engine::Vec2 want = Expected(*gift, static_cast<float>(flown) * kFrame);
            EXPECT_NEAR(position().x, want.x, kTolerance);
            EXPECT_NEAR(position().y, want.y, kTolerance);
        };
        for (float t = 0.0f; t < c.pauseAt; t += kFrame) step();
        gift->PauseMove();
        for (float t = 0.0f; t < c.pauseFor; t += kFrame) step();
        ASSERT_NE(UIGift_Rs::Opened(), nullptr);
        ASSERT_TRUE(gift->niaoNode->gameObject()->activeSelf()) << "the flight starts even while paused";
        const engine::Vec2 frozen = position();
        expectInStep("at the end of the pause");
        step();
        EXPECT_EQ(position().x, frozen.x);
        EXPECT_EQ(position().y, frozen.y);
        gift->RestoreMove();
        const struct {
            float flightTime;
            bool facesRight;
        } checks[] = {{2.5f, true}, {4.5f, false}, {8.0f, true}, {10.8f, true}};
        for (const auto& check : checks) {
            for (int f = 0; f < 1000 && ref.Get() != nullptr && static_cast<float>(flown) * kFrame < check.flightTime;
                 ++f)
                step();
            ASSERT_NE(UIGift_Rs::Opened(), nullptr) << "paused time must not count toward the 11 s";
            if (static_cast<float>(flown) * kFrame > check.flightTime + 0.1f) continue;  // flown before the pause
            SCOPED_TRACE(check.flightTime);
            expectInStep("after resuming");
            EXPECT_EQ(FacesRight(*gift), check.facesRight);
        }
        for (int f = 0; f < 30 && ref.Get() != nullptr; ++f) step();
        EXPECT_EQ(UIGift_Rs::Opened(), nullptr) << "it leaves once both motions have run their 11 s";
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
        Frame();
    }
}

TEST_F(GiftPanels, EconomySwitchingOffClosesTheFlyingGiftAndStopsItsTweens) {
    auto* gift = dynamic_cast<UIGift_Rs*>(ui->OpenUI(EUITYPE::UIGift_Rs));
    ASSERT_NE(gift, nullptr);
    Seconds(2.0f);
    ASSERT_TRUE(gift->IsFlying());
    WZManage_Rs::isForecOpen = false;
    WZManage_Rs::RefreshWZIsOpen();
    EXPECT_EQ(UIGift_Rs::Opened(), nullptr);
    Frame();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(ui->GetCom<UIGift2_Rs>(EUITYPE::UIGift2_Rs), nullptr) << "closing is not claiming";
}

// ---- late advert answers -------------------------------------------------------------------------------------

// The gift panel's advert through the recording native runtime, whose answers the test delivers when it likes.
class GiftAdverts : public GiftPanels {
protected:
    void SetUp() override {
        GiftPanels::SetUp();
        sdk::ad::AdsData::Load(std::string(R"({"serverIdKey":"ads_ab","adsIntervalKey":"full_gap",
            "bannerAds":{"adsName":"banner","adsId":1,"adsServerId":"bn_main"},
            "openAds":{"adsName":"","adsId":2,"adsServerId":"op_start"},
            "fullAds":[],
            "rewardAds":[{"adsName":"giftAD","adsId":25,"adsServerId":"rw_gift"}]})"));
        runtime_ = std::make_unique<engine::RecordingNativeRuntime>();
        runtime_->SetAnswerFor("getString", "TestConfig", engine::NativeValue::String(R"({"log":false})"));
        sdk::bridge::Mgr::Instance().SetBridgeChoice(sdk::bridge::BridgeKind::Native, runtime_.get());
        sdk::bridge::Mgr::Instance().OnGameInit();
        GF::AdsManager::Init();
    }
    // A gift panel past its free claims, the balance at 5000 and the entrance over.
    UIGift2_Rs* OpenPaidGift() {
        Data().zuanShi = 5000.0;
        Data().giftCount = 2;
        auto* panel = dynamic_cast<UIGift2_Rs*>(ui->OpenUI(EUITYPE::UIGift2_Rs));
        if (panel != nullptr) Seconds(3.0f);
        return panel;
    }
    // The callback object of the n-th rewarded show the panel asked for.
    engine::NativeRef Show(std::size_t n) const {
        return runtime_->CallsTo("Load2ShowRewardAd").at(n).args[2].AsObject();
    }
    void Answer(const engine::NativeRef& show) {
        for (const char* event : {"OnAdShow", "OnRewarded", "OnAdClosed"})
            runtime_->Invoke(show, event, {engine::NativeValue::Int(25)});
        loomTime_ += kFrame;
        sdk::utils::Loom::Instance().Update(loomTime_);
    }
    double loomTime_ = 0.0;
};

TEST_F(GiftAdverts, AnAnswerAfterThePanelHasGoneOrPaidPaysNothingMore) {
    struct Case {
        const char* name;
        bool secondRequest;                  // the player pressed the advert button twice before any answer
        bool closeFirst;                     // the panel was closed (twice) before the first answer
        double zuanShi;                      // after every answer
        std::optional<std::size_t> dropped;  // none: the advert layer may already have merged the two
    };
    const Case cases[] = {
        {"answer after the close", false, true, 5000.0, 1},
        {"both shows answered for one gift", true, false, 6660.0, std::nullopt},
        {"one answer, in time", false, false, 6660.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime_->ClearCalls();
        UIGift2_Rs* panel = OpenPaidGift();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->IsFree());
        panel->ClickByName("btnAdClaim");
        if (c.secondRequest) panel->ClickByName("btnAdClaim");
        ASSERT_EQ(runtime_->CallsTo("Load2ShowRewardAd").size(), c.secondRequest ? 2u : 1u);
        if (c.closeFirst) {
            panel->ClickByName("btnClose");
            panel->ClickByName("btnClose");  // a second close must not start a second exit
        }
        Seconds(1.0f);
        const engine::LogCapture log;
        Answer(Show(0));
        if (c.secondRequest) Answer(Show(1));
        Seconds(4.0f);
        EXPECT_DOUBLE_EQ(Data().zuanShi, c.zuanShi);
        EXPECT_EQ(Data().giftCount, 2) << "an advert gift is not one of the free ones";
        if (c.dropped) {
            EXPECT_EQ(log.Count("GIFT: an advert reward arrived for a gift that is gone or paid, dropped"), *c.dropped);
        }
        EXPECT_EQ(ui->GetCom<UIGift2_Rs>(EUITYPE::UIGift2_Rs), nullptr) << "every path ends closed";
        EXPECT_EQ(Holds(), 0);
    }
}

}  // namespace gift_panels_test
