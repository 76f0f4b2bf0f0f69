/*
 * Builds the advert positions from the configuration in AdsData and routes the game's requests to
 * them by name. Init creates the banner, interstitial and reward positions once, while InitOpenAds
 * handles the opening advert separately. OnUIShow preloads a position when its screen appears, and
 * OnAdClick tries to show it. The positions live in one process-wide state beside the
 * configuration, matched by index, and request outcomes are written to SdkRecord. Reset drops both
 * the state and the configuration.
 */
#include "sdk/AdsManager.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "sdk/SdkRecord.h"
#include "sdk/ad/AdsData.h"
#include "sdk/ad/filter/AdFilterCount.h"
#include "sdk/ad/filter/AdFilterFirstNoShow.h"
#include "sdk/ad/filter/AdFilterTime.h"
#include "sdk/ad/position/BannerAd.h"
#include "sdk/ad/position/FullAd.h"
#include "sdk/ad/position/OpenAd.h"
#include "sdk/ad/position/RewardAd.h"
#include "sdk/utils/AdEvent.h"

#include <fmt/format.h>

using engine::Debug;
using sdk::ad::AdsData;
using sdk::ad::AdsInfo;
namespace position = sdk::ad::position;
namespace filter = sdk::ad::filter;

namespace GF {
namespace {

// Whether this key exists is what counts, not its value: it marks that ShowOpenAd has run with an
// opening advert configured.
constexpr const char* kInitOpenAdsKey = "InitOpenAds";
constexpr int kDefaultInterval = 30;  // seconds between interstitials when the A/B group has no value

// fullAds and rewardAds are filled in configuration order, so index i here belongs to entry i in
// AdsData. Adding, skipping or sorting positions on one side only would pair requests with the
// wrong advert.
struct AdsState {
    bool init = false;
    std::string serverIdName;
    std::shared_ptr<position::BannerAd> bannerAd;
    std::shared_ptr<position::OpenAd> openAd;
    std::vector<std::shared_ptr<position::FullAd>> fullAds;
    std::vector<std::shared_ptr<position::RewardAd>> rewardAds;
};

AdsState& Ads() {
    static AdsState state;
    return state;
}

void Record(const char* request, const char* type, const std::string& position, std::string outcome) {
    sdk::SdkRecord::Instance().AddAdRequest({request, type, position, std::move(outcome)});
}

// Returns true when the caller has to drop the request, after logging and recording it. The banner
// and opening adverts do not use it; they test their own pointers instead.
bool IgnoredBeforeInit(const char* request, const char* type) {
    if (Ads().init) return false;
    Debug::LogWarning(fmt::format("SDK>>>>{} {} before AdsManager.Init, ignored", request, type));
    Record(request, type, "", "ignored: before Init");
    return true;
}

std::shared_ptr<position::FullAd> MakeFullAd(const AdsInfo& info,
                                             const std::shared_ptr<filter::IAdFilter>& timeFilter) {
    auto ad = std::make_shared<position::FullAd>(info.adsServerId, info.adsId);
    std::shared_ptr<filter::IAdFilter> first;
    std::shared_ptr<filter::IAdFilter> count;
    std::string words;
    for (const sdk::ad::AdsFilter& entry : info.adsFiletr) {
        // A later entry of the same type replaces an earlier one.
        if (entry.type == 1) {
            first = std::make_shared<filter::AdFilterFirstNoShow>(info.adsServerId, Ads().serverIdName, entry.abKey,
                                                                  entry.defaultValue, false);
            words += fmt::format("\n****首次不展示过滤器:{}****默认值:{}", entry.abKey, entry.defaultValue);
        } else if (entry.type == 2) {
            count = std::make_shared<filter::AdFilterCount>(info.adsServerId, Ads().serverIdName, entry.abKey,
                                                            entry.defaultValue, false);
            words += fmt::format("\n****展示次数间隔过滤器:{}****默认值:{}", entry.abKey, entry.defaultValue);
        }
    }
    // The order is fixed as first-show, time gap, count, whatever order the configuration lists
    // them in. first and count are still null when no entry of that type exists, while the time
    // filter is the one shared by all interstitials.
    ad->AddFilter(first);
    ad->AddFilter(timeFilter);
    ad->AddFilter(count);
    Debug::Log(fmt::format("SDK>>>>初始全屏广告:{}{}", info.adsServerId, words));
    return ad;
}

}  // namespace

void AdsManager::InitOpenAds() {
    AdsData& data = AdsData::Instance();
    // Set here as well as in Init, since this call does not depend on Init having run.
    Ads().serverIdName = data.ads.serverIdKey;
    const AdsInfo& open = data.ads.openAds;
    // On the first start the key is missing, so no opening advert is built; ShowOpenAd writes the
    // key for the next start.
    if (open.adsName.empty() || !engine::PlayerPrefs::HasKey(kInitOpenAdsKey)) return;
    Ads().openAd = std::make_shared<position::OpenAd>(open.adsServerId, open.adsId);
    Ads().openAd->PreShow();
    Debug::Log("SDK>>>>初始化启动广告:" + open.adsServerId);
}

void AdsManager::Init() {
    AdsState& s = Ads();
    // A second call would append the positions again and break the index match with the
    // configuration, so it changes nothing.
    if (s.init) {
        Debug::LogWarning("SDK>>>>AdsManager.Init called again, kept the positions already built");
        return;
    }
    AdsData& data = AdsData::Instance();
    // Has to be set before the positions are built, because MakeFullAd reads it from the shared
    // state for its filters.
    s.serverIdName = data.ads.serverIdKey;
    s.init = true;
    // One shared gap for every interstitial position.
    auto timeFilter = std::make_shared<filter::AdFilterTime>("fl_all", s.serverIdName, data.ads.adsIntervalKey,
                                                             kDefaultInterval, false);
    if (!data.ads.bannerAds.adsName.empty()) {
        s.bannerAd = std::make_shared<position::BannerAd>(data.ads.bannerAds.adsServerId, data.ads.bannerAds.adsId);
        s.bannerAd->LoadAd();
        Debug::Log("SDK>>>>初始化Banner广告:" + data.ads.bannerAds.adsServerId);
    }
    for (const AdsInfo& info : data.ads.fullAds) s.fullAds.push_back(MakeFullAd(info, timeFilter));
    for (const AdsInfo& info : data.ads.rewardAds) {
        s.rewardAds.push_back(std::make_shared<position::RewardAd>(info.adsServerId, info.adsId));
        Debug::Log("SDK>>>>初始化激励广告:" + info.adsServerId);
    }
    // Only the first reward position is loaded up front; the others are requested by OnUIShow or
    // OnAdClick.
    if (!s.rewardAds.empty()) s.rewardAds.front()->LoadAd();
}

void AdsManager::ShowOpenAd(AdEvent* event) {
    // With no opening advert configured the key is not written, so if one is configured later, the
    // start after that still counts as the first.
    if (AdsData::Instance().ads.openAds.adsName.empty()) return;
    if (engine::PlayerPrefs::HasKey(kInitOpenAdsKey)) {
        Debug::Log("SDK>>>>展示开屏广告");
        // openAd is null when InitOpenAds did not build it, for instance on a second call during
        // the first start; the outcome is then "not shown".
        const bool shown = Ads().openAd && Ads().openAd->CheckShow(nullptr, event);
        Record("ShowOpenAd", "", Ads().openAd ? Ads().openAd->Name : "", shown ? "shown" : "not shown");
    } else {
        // The first start only prepares the opening advert; from the next start on it is shown.
        Record("ShowOpenAd", "", Ads().openAd ? Ads().openAd->Name : "", "prepared: first start");
    }
    // Written after the check above, so the call that creates the key still takes the first-start
    // branch. Saved at once so that the next start finds it.
    engine::PlayerPrefs::SetInt(kInitOpenAdsKey, 1);
    engine::PlayerPrefs::Save();
}

void AdsManager::ShowBanner(bool isShow, AdEvent* event) {
    Debug::Log(fmt::format("SDK>>>>是否展示Banner广告:{}", isShow ? "True" : "False"));
    // Null before Init and when no banner is configured; the request is then logged but not
    // recorded.
    if (!Ads().bannerAd) return;
    Ads().bannerAd->SetVisible(isShow, event);
    Record("ShowBanner", "", Ads().bannerAd->Name, isShow ? "visible" : "hidden");
}

// The banner and opening adverts may not exist, so they are tested; the lists are simply empty
// before Init.
void AdsManager::OnDailyReset() {
    if (Ads().bannerAd) Ads().bannerAd->ResetFilters();
    if (Ads().openAd) Ads().openAd->ResetFilters();
    for (const auto& ad : Ads().fullAds) ad->ResetFilters();
    for (const auto& ad : Ads().rewardAds) ad->ResetFilters();
}

void AdsManager::OnUIShow(FullAdsType type, AdEvent* event) {
    const char* name = ToString(type);
    if (IgnoredBeforeInit("OnUIShow", name)) return;
    const auto& entries = AdsData::Instance().ads.fullAds;
    // Both lengths are checked because the configuration and the built positions are separate
    // lists. The loop does not stop at the first match, so entries sharing a name are all
    // preloaded.
    for (std::size_t i = 0; i < entries.size() && i < Ads().fullAds.size(); ++i) {
        if (entries[i].adsName != name) continue;
        const bool loading = Ads().fullAds[i]->PreShow();
        (void)event;  // interstitial preloads carry no event
        Debug::Log(fmt::format("SDK>>>>请求全屏广告:{}", name));
        Record("OnUIShow", name, Ads().fullAds[i]->Name, loading ? "preload" : "refused");
    }
}

void AdsManager::OnUIShow(RewardAdsType type, AdEvent* event) {
    const char* name = ToString(type);
    if (IgnoredBeforeInit("OnUIShow", name)) return;
    const auto& entries = AdsData::Instance().ads.rewardAds;
    for (std::size_t i = 0; i < entries.size() && i < Ads().rewardAds.size(); ++i) {
        if (entries[i].adsName != name) continue;
        Ads().rewardAds[i]->PreShow(event);
        Debug::Log(fmt::format("SDK>>>>请求激励广告:{}", Ads().rewardAds[i]->Name));
        // Unlike for interstitials, the record notes only that a preload was asked for, not
        // whether it was accepted.
        Record("OnUIShow", name, Ads().rewardAds[i]->Name, "preload");
    }
}

void AdsManager::OnAdClick(FullAdsType type, Action rewardAction, Action failAction, AdEvent* event) {
    (void)failAction;  // an interstitial has no failure path: the game goes on either way
    const char* name = ToString(type);
    // The guard wraps the loop instead of returning, so that the continuation below also runs
    // before Init.
    if (!IgnoredBeforeInit("OnAdClick", name)) {
        const auto& entries = AdsData::Instance().ads.fullAds;
        for (std::size_t i = 0; i < entries.size() && i < Ads().fullAds.size(); ++i) {
            if (entries[i].adsName != name) continue;
            const auto& ad = Ads().fullAds[i];
            // The continuation is not handed to the position. If two entries share the name, both
            // are tried, yet the game goes on once.
            const bool shown = ad->CheckShow(nullptr, event);
            Debug::Log(fmt::format("SDK>>>>播放全屏广告:{}", name));
            Debug::Log(fmt::format("SDK>>>>播放全屏广告:{}", ad->Name));
            Record("OnAdClick", name, ad->Name, shown ? "shown" : "not shown");
        }
    }
    // The continuation runs exactly once, whatever the filters, the configuration or the native side did.
    if (rewardAction) rewardAction();
}

void AdsManager::OnAdClick(RewardAdsType type, Action rewardAction, Action failAction, AdEvent* event) {
    const char* name = ToString(type);
    // Here the guard does return: a reward must not be granted without an advert, so before Init
    // neither action runs. The same holds when no entry has the name.
    if (IgnoredBeforeInit("OnAdClick", name)) return;
    const auto& entries = AdsData::Instance().ads.rewardAds;
    for (std::size_t i = 0; i < entries.size() && i < Ads().rewardAds.size(); ++i) {
        if (entries[i].adsName != name) continue;
        const auto& ad = Ads().rewardAds[i];
        // Both actions go to the position, which takes over the outcome; the record therefore says
        // "requested" and not "shown".
        ad->Load2ShowRewardAd(rewardAction, failAction, event);
        Debug::Log(fmt::format("SDK>>>>播放激励广告:{}", ad->Name));
        Record("OnAdClick", name, ad->Name, "requested");
    }
}

bool AdsManager::IsInit() {
    return Ads().init;
}
// The reference points into the shared state, so its text changes when InitOpenAds, Init or Reset
// runs; copy it to keep a value.
const std::string& AdsManager::ServerIdName() {
    return Ads().serverIdName;
}
const sdk::ad::Ads& AdsManager::ads() {
    return AdsData::Instance().ads;
}
std::shared_ptr<position::BannerAd> AdsManager::bannerAd() {
    return Ads().bannerAd;
}
std::shared_ptr<position::OpenAd> AdsManager::openAd() {
    return Ads().openAd;
}
const std::vector<std::shared_ptr<position::FullAd>>& AdsManager::FullAds() {
    return Ads().fullAds;
}
const std::vector<std::shared_ptr<position::RewardAd>>& AdsManager::RewardAds() {
    return Ads().rewardAds;
}

void AdsManager::Reset() {
    // Assigning a fresh state clears init too, so a later Init builds everything anew. Positions
    // that callers still hold through a shared_ptr live on until they let go.
    Ads() = AdsState{};
    AdsData::Forget();
}

}  // namespace GF

REGISTER_PROCESS_STATE("GF::AdsManager", engine::ResetStage::Services, &GF::AdsManager::Reset);
