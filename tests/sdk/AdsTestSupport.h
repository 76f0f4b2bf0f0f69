#pragma once
// Advert tests: an in-memory preference store, a clock the test moves, a configuration given as text and,
// when a test needs shows to succeed, the recording native runtime behind the bridge.

#include "SdkTestSupport.h"

#include "engine/PlayerPrefs.h"
#include "platform/null/RecordingNativeRuntime.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKManager.h"
#include "sdk/ad/AdsData.h"

#include <cstdint>
#include <memory>
#include <string>

#include <fmt/format.h>

// A configuration with one position per type the tests use; the filters of both interstitials are given.
inline std::string AdsConfig(const std::string& noDoubleFilters = "[]", const std::string& noGetBoxFilters = "[]",
                             bool withOpenAd = true) {
    return fmt::format(
        R"({{"serverIdKey":"ads_ab","adsIntervalKey":"full_gap",
            "bannerAds":{{"adsName":"banner","adsId":1,"adsServerId":"bn_main"}},
            "openAds":{{"adsName":"{}","adsId":2,"adsServerId":"op_start"}},
            "fullAds":[{{"adsName":"noDouble","adsId":10,"adsServerId":"fl_nodouble","adsFiletr":{}}},
                       {{"adsName":"noGetBox","adsId":11,"adsServerId":"fl_nogetbox","adsFiletr":{}}}],
            "rewardAds":[{{"adsName":"doubleDollar","adsId":20,"adsServerId":"rw_double"}},
                         {{"adsName":"useTool","adsId":21,"adsServerId":"rw_tool"}}]}})",
        withOpenAd ? "open" : "", noDoubleFilters, noGetBoxFilters);
}

class AdsTest : public SdkTest {
protected:
    static constexpr std::int64_t kStart = 1798016400000;  // 2026-12-23 09:00 UTC, in ms

    void SetUp() override {
        SdkTest::SetUp();
        nowMs_ = std::make_shared<std::int64_t>(kStart);
        std::shared_ptr<std::int64_t> now = nowMs_;
        sdk::utils::SdkTime::SetSource([now] { return *now; });
    }
    void TearDown() override {
        if (runtime_) runtime_->JoinThreads();
        SdkTest::TearDown();
    }

    // Starts the bridge (recording runtime when native) and builds the positions from config.
    void StartAds(const std::string& config, bool native = true) {
        sdk::ad::AdsData::Load(config);
        if (native) {
            runtime_ = std::make_unique<engine::RecordingNativeRuntime>();
            runtime_->SetAnswerFor("getString", "TestConfig", engine::NativeValue::String(R"({"log":false})"));
            sdk::bridge::Mgr::Instance().SetBridgeChoice(sdk::bridge::BridgeKind::Native, runtime_.get());
        }
        sdk::bridge::Mgr::Instance().OnGameInit();
        GF::AdsManager::Init();
    }

    void AdvanceSeconds(double seconds) { *nowMs_ += static_cast<std::int64_t>(seconds * 1000.0); }

    // Asks for an interstitial; true when the native side was asked to show one.
    bool RequestInterstitial(GF::FullAdsType type) {
        const std::size_t before = runtime_->CallsTo("Load2ShowAd").size();
        int continued = 0;
        GF::AdsManager::OnAdClick(type, [&] { ++continued; });
        EXPECT_EQ(continued, 1);
        return runtime_->CallsTo("Load2ShowAd").size() > before;
    }

    std::shared_ptr<std::int64_t> nowMs_;
    std::unique_ptr<engine::RecordingNativeRuntime> runtime_;
};
