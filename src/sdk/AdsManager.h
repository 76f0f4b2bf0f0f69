#pragma once
// Turns the game's advert requests into native advert calls. Screens ask by type (through SDKManager);
// "Config/AdsConfig.json" maps each type name to positions, and the positions' filters decide whether an
// interstitial may show now. Rewarded adverts are never filtered. Main thread only.
// Order: InitOpenAds at SDK start-up, Init and ShowOpenAd when the loading bar completes; requests before
// Init are ignored with a log line (an interstitial's continuation still runs at once).

#include "sdk/AdsType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk::utils {
class AdEvent;
}
namespace sdk::ad {
struct Ads;
}
namespace sdk::ad::position {
class BannerAd;
class FullAd;
class OpenAd;
class RewardAd;
}  // namespace sdk::ad::position

namespace GF {

class AdsManager {
public:
    using Action = std::function<void()>;
    using AdEvent = sdk::utils::AdEvent;

    // life cycle
    static void InitOpenAds();  // prepares the opening advert on every launch after the first
    static void Init();         // builds every position and filter; once
    static void ShowOpenAd(AdEvent* event = nullptr);
    static void ShowBanner(bool isShow, AdEvent* event = nullptr);
    static void OnDailyReset();  // filters made with a daily reset start over

    // requests; event may be absent and gets the position name under "ext_key1"
    static void OnUIShow(FullAdsType type, AdEvent* event = nullptr);    // preload
    static void OnUIShow(RewardAdsType type, AdEvent* event = nullptr);  // page shown, preload
    // Shows an interstitial if the filters allow; rewardAction (the continuation) runs once, at once, always.
    static void OnAdClick(FullAdsType type, Action rewardAction, Action failAction = nullptr, AdEvent* event = nullptr);
    // Shows a rewarded advert: rewardAction when earned, failAction when it fails (through the bridge).
    static void OnAdClick(RewardAdsType type, Action rewardAction, Action failAction = nullptr,
                          AdEvent* event = nullptr);

    // state
    [[nodiscard]] static bool IsInit();
    [[nodiscard]] static const std::string& ServerIdName();  // = ads().serverIdKey
    [[nodiscard]] static const sdk::ad::Ads& ads();
    [[nodiscard]] static std::shared_ptr<sdk::ad::position::BannerAd> bannerAd();  // empty when not configured
    [[nodiscard]] static std::shared_ptr<sdk::ad::position::OpenAd> openAd();      // empty when not prepared
    [[nodiscard]] static const std::vector<std::shared_ptr<sdk::ad::position::FullAd>>& FullAds();
    [[nodiscard]] static const std::vector<std::shared_ptr<sdk::ad::position::RewardAd>>& RewardAds();
    static void Reset();  // forgets every position (tests); the configuration is read again on next use
};

}  // namespace GF
