/*
 * Drives the advert manager from request to outcome, with a clock the test moves and a runtime
 * that records native calls in place of a device. StartAds loads a configuration text, picks the
 * bridge and runs Init, in that order; a test then requests adverts and checks the recorded calls,
 * the log and the PlayerPrefs keys that filters and positions leave behind. Those keys carry state
 * from one request to the next, so the steps inside a test depend on their order. Native events
 * take effect at the next Frame call.
 */
#include "AdsTestSupport.h"

#include "engine/Debug.h"
#include "sdk/SdkAb.h"
#include "sdk/ad/filter/AdFilterCount.h"
#include "sdk/ad/filter/AdFilterFirstNoShow.h"
#include "sdk/ad/filter/AdFilterTime.h"
#include "sdk/ad/filter/AdFilterVip.h"
#include "sdk/ad/position/FullAd.h"
#include "sdk/ad/position/RewardAd.h"
#include "sdk/utils/AdEvent.h"

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

using engine::NativeValue;
using engine::PlayerPrefs;
using GF::AdsManager;
using GF::FullAdsType;
using GF::RewardAdsType;

// The gap runs from the last advert shown, not from the last request: refusals at 10 s and 29.9 s
// leave it running from 0, so the request at 30.0 s passes although it is for the other position.
// That show restarts the gap, which refuses at 59 s and passes at 60 s.
TEST_F(AdsTest, TheSharedGapRefusesASecondInterstitialWithin30SecondsEvenAtAnotherPosition) {
    StartAds(AdsConfig());
    struct Step {
        double wait;  // seconds before the request
        FullAdsType type;
        bool shown;
    };
    const Step steps[] = {
        {0, FullAdsType::noDouble, true},   {10, FullAdsType::noGetBox, false}, {19.9, FullAdsType::noDouble, false},
        {0.1, FullAdsType::noGetBox, true}, {29, FullAdsType::noGetBox, false}, {1, FullAdsType::noDouble, true},
    };
    for (const Step& step : steps) {
        AdvanceSeconds(step.wait);
        SCOPED_TRACE(fmt::format("{} at +{} ms", GF::ToString(step.type), *nowMs_ - kStart));
        EXPECT_EQ(RequestInterstitial(step.type), step.shown);
    }
    // Refusals leave no trace here: the time is that of the last step, kStart + 60000 ms, and
    // fl_nodouble counts two shows out of three requests.
    EXPECT_EQ(PlayerPrefs::GetString("AdFilter_Time__fl_all"), fmt::format("{}", *nowMs_));
    EXPECT_EQ(PlayerPrefs::GetInt("Daily_Count_fl_nodouble"), 2);
}

// First-times counts the requests it checks and passes once the count exceeds 3, so the fourth is
// shown. The count filter passes a position never shown before, then refuses two checks, at 1 and
// 2, and passes the third, which puts the counter back to 0.
TEST_F(AdsTest, CountAndFirstTimesFiltersRefuseTheOpportunitiesTheirThresholdsName) {
    StartAds(AdsConfig(R"([{"type":1,"abKey":"first_no","defaultValue":3}])",
                       R"([{"type":2,"abKey":"every_n","defaultValue":2}])"));
    struct Step {
        FullAdsType type;
        bool shown;
        const char* prefKey;
        int prefValue;
    };
    const Step steps[] = {
        {FullAdsType::noDouble, false, "AdFilter_First__fl_nodouble", 1},
        {FullAdsType::noDouble, false, "AdFilter_First__fl_nodouble", 2},
        {FullAdsType::noDouble, false, "AdFilter_First__fl_nodouble", 3},
        {FullAdsType::noDouble, true, "AdFilter_First__fl_nodouble", 4},
        {FullAdsType::noGetBox, true, "AdFilter_Count__fl_nogetbox", 0},  // never shown before: passes
        {FullAdsType::noGetBox, false, "AdFilter_Count__fl_nogetbox", 1},
        {FullAdsType::noGetBox, false, "AdFilter_Count__fl_nogetbox", 2},
        {FullAdsType::noGetBox, true, "AdFilter_Count__fl_nogetbox", 0},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(fmt::format("request {}", ++i));
        AdvanceSeconds(31);  // the shared gap never decides here
        EXPECT_EQ(RequestInterstitial(step.type), step.shown);
        // The default of -99 tells a missing key from a stored 0, a value the count filter does
        // use.
        EXPECT_EQ(PlayerPrefs::GetInt(step.prefKey, -99), step.prefValue);
    }
}

// Both configured filters have the threshold 1 and no time passes between the requests. The first
// stops at first-times with count 1, the second passes with count 2 and is shown, and the third
// meets the 30 s gap of the show just made.
TEST_F(AdsTest, ARefusingFilterStopsTheCheckSoLaterFiltersKeepTheirState) {
    StartAds(AdsConfig(R"([{"type":1,"abKey":"","defaultValue":1},{"type":2,"abKey":"","defaultValue":1}])"));
    EXPECT_FALSE(RequestInterstitial(FullAdsType::noDouble));  // refused by first-times
    EXPECT_FALSE(PlayerPrefs::HasKey("AdFilter_Time__fl_all"));
    EXPECT_FALSE(PlayerPrefs::HasKey("AdFilter_Count__fl_nodouble"));
    EXPECT_TRUE(RequestInterstitial(FullAdsType::noDouble));
    EXPECT_FALSE(RequestInterstitial(FullAdsType::noDouble));  // the gap refuses; the count is not asked
    // The show left 0; had the count filter been asked on the third request, it would have stored
    // 1.
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_Count__fl_nodouble", -99), 0);
}

// After 45 s the default gap of 30 s would pass, so the refusal shows that full_gap, which
// AdsConfig names as adsIntervalKey, was read again. At 45 + 15 = 60 s the new gap is exactly
// reached, and equality passes.
TEST_F(AdsTest, AnAbValueForTheGapReplacesTheDefaultAtTheNextCheck) {
    StartAds(AdsConfig());
    EXPECT_TRUE(RequestInterstitial(FullAdsType::noDouble));
    AdvanceSeconds(45);
    runtime_->SetAnswerFor("getString", "AbContent", NativeValue::String(R"({"full_gap":60})"));
    EXPECT_FALSE(RequestInterstitial(FullAdsType::noDouble));
    AdvanceSeconds(15);
    EXPECT_TRUE(RequestInterstitial(FullAdsType::noDouble));
}

TEST_F(AdsTest, TimeGapsAreExactToTheMillisecondAtTodaysEpochValues) {
    StartAds(AdsConfig());
    sdk::ad::position::FullAd position("fl_x", 1);
    sdk::ad::filter::AdFilterTime filter("fl_x", "", "", 30, false);
    filter.OnShow(position);
    struct Case {
        // Offset from the show recorded at kStart; a negative one plays a clock set back. The
        // distance counts in both directions, so -29999 is refused and -30000 passes, and a clock
        // set back by hours does not block adverts.
        std::int64_t afterMs;
        bool pass;
    };
    // Around 1.8e12 a float steps by 131072 ms, so a float comparison gets these wrong.
    for (const Case c : {Case{29999, false}, Case{30000, true}, Case{-29999, false}, Case{-30000, true}}) {
        SCOPED_TRACE(c.afterMs);
        *nowMs_ = kStart + c.afterMs;
        EXPECT_EQ(filter.Filter(position), c.pass);
    }
    // A stored text that is not a time must not block adverts for good, so the filter passes and
    // logs the key with its content.
    PlayerPrefs::SetString("AdFilter_Time__fl_x", "garbage");
    engine::LogCapture log;
    EXPECT_TRUE(filter.Filter(position));
    EXPECT_TRUE(log.Contains("'AdFilter_Time__fl_x' holds 'garbage', not a time; counted as never shown"));
}

// The last constructor argument lets Reset clear the state or makes it keep it. Each filter gets
// one show and one check first, so that there is something to clear.
TEST_F(AdsTest, DailyResetClearsOnlyFiltersMadeToResetEveryDay) {
    sdk::ad::position::FullAd position("fl_x", 1);
    sdk::ad::filter::AdFilterCount daily("daily", "", "", 2, true);
    sdk::ad::filter::AdFilterCount kept("kept", "", "", 2, false);
    sdk::ad::filter::AdFilterFirstNoShow first("first", "", "", 1, true);
    sdk::ad::filter::AdFilterTime time("time", "", "", 30, true);
    for (auto* filter : std::vector<sdk::ad::filter::IAdFilter*>{&daily, &kept, &first, &time}) {
        filter->OnShow(position);
        (void)filter->Filter(position);
        filter->Reset();
    }
    // The cleared count is -1 and not 0, because 0 is what a show leaves, after which this filter
    // would refuse the next two checks. The kept filter still holds the 1 from its single check.
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_Count__daily"), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_Count__kept"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_First__first"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("AdFilter_Time__time"), "0");
}

// The filter asks the lambda at each check, so changing vip later takes effect without rebuilding
// the position. The position is made by hand; StartAds supplies the bridge.
TEST_F(AdsTest, AVipFilterRefusesPreloadAndShowWhileThePlayerIsVip) {
    StartAds(AdsConfig());
    bool vip = true;
    sdk::ad::position::FullAd position("fl_vip", 30);
    position.AddFilter(std::make_shared<sdk::ad::filter::AdFilterVip>([&] { return vip; }));
    engine::LogCapture log;
    EXPECT_FALSE(position.PreShow());
    EXPECT_FALSE(position.CheckShow(nullptr, nullptr));
    EXPECT_TRUE(log.Contains("is VIP,cannot LoadAd/Show"));
    vip = false;
    EXPECT_TRUE(position.PreShow());
    EXPECT_TRUE(position.CheckShow(nullptr, nullptr));
}

TEST_F(AdsTest, InterstitialRequestsSendThePositionNameAndPreloadsLoadThePosition) {
    StartAds(AdsConfig());
    AdsManager::OnUIShow(FullAdsType::noGetBox);
    sdk::utils::AdEvent event;
    // The caller fills the second key and the position adds its own name under the first; the text
    // sent has them in that order, ext_key2 before ext_key1.
    event.Put2("level_7");
    AdsManager::OnAdClick(FullAdsType::noGetBox, nullptr, nullptr, &event);
    const auto loads = runtime_->CallsTo("LoadAd");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back().args[0].AsInt(), 11);
    const auto shows = runtime_->CallsTo("Load2ShowAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args[1].AsString(), "ext_key2,level_7#ext_key1,fl_nogetbox#");
}

TEST_F(AdsTest, ARewardedAdvertReportsItsPageThenRecordsItsShowAndLeavesWhenItEnds) {
    StartAds(AdsConfig());
    int rewards = 0;
    int failures = 0;
    AdsManager::OnUIShow(RewardAdsType::useTool);
    AdsManager::OnAdClick(
        RewardAdsType::useTool, [&] { ++rewards; }, [&] { ++failures; });
    // Keeps the calls whose first argument is 21, the adsId of useTool, so start-up calls with
    // text arguments drop out. OnUIShow makes the first two calls and OnAdClick the other three.
    // The listener is added before the show, or it could miss the first event.
    std::vector<std::string> methods;
    for (const auto& call : runtime_->Calls())
        if (call.args.size() >= 1 && call.args[0].Kind() == engine::NativeKind::Int && call.args[0].AsInt() == 21)
            methods.push_back(call.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"AdPageShow", "LoadRewardAd", "AdPageClick", "AddAdListener",
                                                 "Load2ShowRewardAd"}));
    const engine::NativeRef callback = runtime_->CallsTo("Load2ShowRewardAd").back().args[2].AsObject();
    // Plays the native side from another thread. After the join the three events have been sent,
    // so the zero below shows that delivery waits for Frame, not that the events are late.
    std::thread native([&] {
        for (const char* event : {"OnAdShow", "OnRewarded", "OnAdClosed"})
            runtime_->Invoke(callback, event, {NativeValue::Int(21)});
    });
    native.join();
    EXPECT_EQ(PlayerPrefs::GetInt("Daily_Count_rw_tool"), 0);  // nothing before the frame
    Frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Daily_Count_rw_tool"), 1);
    runtime_->Invoke(callback, "OnAdShow", {NativeValue::Int(21)});  // the listener has left
    Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("Daily_Count_rw_tool"), 1);
}

// Without the recording runtime, each request runs its action inside OnAdClick and needs no Frame.
// The clock stands still, yet the second interstitial is counted too, so the 30 s gap does not
// hold requests back here.
TEST_F(AdsTest, OnTheDesktopEveryRequestCompletesAtOnceAndTheCountersCount) {
    StartAds(AdsConfig(), false);
    int done = 0;
    for (int i = 0; i < 2; ++i) {
        AdsManager::OnAdClick(FullAdsType::noDouble, [&] { ++done; });
        AdsManager::OnAdClick(RewardAdsType::doubleDollar, [&] { ++done; });
    }
    EXPECT_EQ(done, 4);
    EXPECT_EQ(sdk::ad::position::FullAd::GetFullAdTimes(), 2);
    EXPECT_EQ(sdk::ad::position::RewardAd::GetRewardAdTimes(), 2);
    EXPECT_FALSE(sdk::bridge::Mgr::Instance().IsEmptyPackage());
}

// StartAds would run Init, so its first steps are written out. An interstitial's action carries
// the game on and runs even when the request is ignored; a reward needs an advert, so it is
// withheld.
TEST_F(AdsTest, RequestsBeforeInitAreIgnoredButTheInterstitialContinuationStillRuns) {
    sdk::ad::AdsData::Load(AdsConfig());
    sdk::bridge::Mgr::Instance().OnGameInit();
    engine::LogCapture log;
    int continued = 0;
    int rewards = 0;
    AdsManager::OnAdClick(FullAdsType::noGetBox, [&] { ++continued; });
    AdsManager::OnAdClick(RewardAdsType::giftAD, [&] { ++rewards; });
    AdsManager::OnUIShow(RewardAdsType::giftAD);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(log.Count("before AdsManager.Init, ignored"), 3u);
    ASSERT_EQ(sdk::SdkRecord::Instance().AdRequests().size(), 3u);
    EXPECT_EQ(sdk::SdkRecord::Instance().AdRequests()[0].outcome, "ignored: before Init");
}

TEST_F(AdsTest, ATypeWithoutAPositionDoesNothingButAnInterstitialStillContinues) {
    StartAds(AdsConfig());
    int continued = 0;
    int rewards = 0;
    AdsManager::OnAdClick(RewardAdsType::getExtraSkin, [&] { ++rewards; });
    sdk::ad::AdsData::Load(R"({"fullAds":[],"rewardAds":[]})");
    AdsManager::OnAdClick(FullAdsType::noDouble, [&] { ++continued; });
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(runtime_->CallsTo("Load2ShowRewardAd").empty());
}

// Each round plays one launch of the app. The managers are reset but the preferences are not, so
// later rounds find the InitOpenAds flag left by the first.
TEST_F(AdsTest, TheOpeningAdvertWaitsForTheSecondLaunch) {
    struct Launch {
        bool prepared;
        bool shown;
    };
    for (const Launch launch : {Launch{false, false}, Launch{true, true}, Launch{true, true}}) {
        SCOPED_TRACE(launch.prepared ? "later launch" : "first launch");
        GF::SDKManager::Reset();
        sdk::bridge::Mgr::Instance().Reset();
        StartAds(AdsConfig());
        // StartAds has already run Init; resetting and loading again lets InitOpenAds come before
        // Init, as this test needs.
        GF::AdsManager::Reset();
        sdk::ad::AdsData::Load(AdsConfig());
        AdsManager::InitOpenAds();
        EXPECT_EQ(AdsManager::openAd() != nullptr, launch.prepared);
        AdsManager::Init();
        runtime_->ClearCalls();
        AdsManager::ShowOpenAd();
        EXPECT_EQ(!runtime_->CallsTo("Load2ShowAd").empty(), launch.shown);
        EXPECT_EQ(PlayerPrefs::GetInt("InitOpenAds"), 1);
    }
}

// Four requests give four calls: the first loads and shows in one call, without SetBannerVisible,
// and the later ones set the visibility, the repeated true included.
TEST_F(AdsTest, TheBannerLoadsOnceAndThenOnlyShowsAndHides) {
    StartAds(AdsConfig());
    runtime_->ClearCalls();
    for (const bool visible : {true, true, false, true}) AdsManager::ShowBanner(visible);
    std::vector<std::string> methods;
    for (const auto& call : runtime_->Calls())
        if (call.method != "HadCache")
            methods.push_back(call.method +
                              (call.method == "SetBannerVisible" ? (call.args[0].AsBool() ? ":on" : ":off") : ""));
    EXPECT_EQ(methods, (std::vector<std::string>{"Load2ShowBanner", "SetBannerVisible:on", "SetBannerVisible:off",
                                                 "SetBannerVisible:on"}));
}

TEST_F(AdsTest, AnUnusableConfigurationTurnsAdvertsAndTheEconomyOffWithOneLine) {
    struct Case {
        const char* name;
        // nullopt stands for an absent file and an empty string for a file without content; each
        // has its own log line.
        std::optional<std::string> text;
        const char* line;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "Config/AdsConfig.json is missing"},
        {"empty", std::string(), "Config/AdsConfig.json is empty"},
        {"not JSON", std::string("{\"fullAds\":["), "Config/AdsConfig.json is not JSON"},
        {"not an object", std::string("[1,2]"), "is not a JSON object"},
        {"list of the wrong type", std::string(R"({"fullAds":{"adsName":"noDouble"}})"),
         "'fullAds' that is not a list"},
        {"key of the wrong type", std::string(R"({"serverIdKey":5})"), "has a wrongly typed key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GF::SDKManager::Reset();
        sdk::bridge::Mgr::Instance().Reset();
        engine::LogCapture log;
        sdk::ad::AdsData::Load(c.text);
        sdk::bridge::Mgr::Instance().OnGameInit();
        sdk::SdkAb::OnGameInit();
        AdsManager::Init();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(log.Contains("adverts and the reward economy stay off"));
        EXPECT_TRUE(AdsManager::FullAds().empty());
        EXPECT_TRUE(sdk::SdkAb::AllowGameFun());    // the desktop switches say on …
        EXPECT_FALSE(GF::SDKManager::IsFunOpen());  // … but without adverts the economy stays off
        int continued = 0;
        AdsManager::OnAdClick(FullAdsType::noDouble, [&] { ++continued; });
        EXPECT_EQ(continued, 1);
    }
}

// A mistake costs as little as possible: the first interstitial is lost to its text adsId, the
// second loses its filter but stays, and the number in rewardAds is passed over.
TEST_F(AdsTest, AWronglyTypedEntryIsSkippedAndTheRestServes) {
    engine::LogCapture log;
    StartAds(R"({"serverIdKey":"ads_ab","adsIntervalKey":"full_gap",
                 "fullAds":[{"adsName":"noDouble","adsId":"ten","adsServerId":"fl_bad"},
                            {"adsName":"noDouble","adsId":12,"adsServerId":"fl_good","adsFiletr":[{"type":"one"}]}],
                 "rewardAds":[7]})");
    EXPECT_TRUE(log.Contains("'adsId' of fullAds[0] is not a whole number"));
    EXPECT_TRUE(log.Contains("fullAds[1] filter 0 skipped"));
    EXPECT_TRUE(log.Contains("rewardAds[0] is not an object, skipped"));
    ASSERT_EQ(AdsManager::FullAds().size(), 1u);
    EXPECT_EQ(AdsManager::FullAds()[0]->Name, "fl_good");
    EXPECT_TRUE(sdk::ad::AdsData::Instance().IsValid());
    EXPECT_TRUE(RequestInterstitial(FullAdsType::noDouble));
}

TEST(AdsConfigFile, ThePackagedConfigurationNamesEveryAdvertTypeTheScreensUse) {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/" + sdk::ad::AdsData::kPath);
    if (!in) GTEST_SKIP() << "no packaged configuration in this tree";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto ads = sdk::ad::AdsData::Parse(text, "packaged");
    ASSERT_TRUE(ads.has_value());
    // adsName ties an entry to its enum value through ToString. The types below are listed by
    // hand, so a new one is not checked until it is added here.
    const auto names = [](const std::vector<sdk::ad::AdsInfo>& list) {
        std::vector<std::string> out;
        for (const auto& info : list) out.push_back(info.adsName);
        return out;
    };
    for (const GF::FullAdsType type : {FullAdsType::noDouble, FullAdsType::noGetBox}) {
        SCOPED_TRACE(GF::ToString(type));
        EXPECT_THAT(names(ads->fullAds), ::testing::Contains(GF::ToString(type)));
    }
    for (const GF::RewardAdsType type :
         {RewardAdsType::doubleDollar, RewardAdsType::getExtraBox, RewardAdsType::getExtraSkin,
          RewardAdsType::reduceTime, RewardAdsType::useTool, RewardAdsType::giftAD}) {
        SCOPED_TRACE(GF::ToString(type));
        EXPECT_THAT(names(ads->rewardAds), ::testing::Contains(GF::ToString(type)));
    }
}
