#pragma once
// The one class through which screens and rules use the native SDK: start-up (crash reporter, bridge,
// remote switches, opening advert), the loading bar, the economy and rating switches, analytics, the
// store/web/e-mail jumps and advert requests (passed on to AdsManager). Main thread only.

#include "BuildSettings.h"
#include "sdk/AdsType.h"
#include "sdk/analy/Track.h"
#include "sdk/bridge/interf/IBridge.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ICrashReporter;
class IUrlOpener;
class Image;
class Text;
class Tween;
}  // namespace engine
namespace sdk::utils {
class AdEvent;
}

namespace GF {

class SDKManager {
public:
    using Action = std::function<void()>;
    using AdEvent = sdk::utils::AdEvent;

    static constexpr const char* BulyId = buildsettings::kBulyId;  // build setting
    static constexpr float kLoadSeconds = 15.0f;                   // loading bar, before the SDK is ready
    static constexpr float kReadySpeedUp = 3.5f;                   // bar speed once the SDK is ready

    // wiring, before OnGameInit (not owned)
    static void SetCrashReporter(engine::ICrashReporter* reporter);
    static void SetUrlOpener(engine::IUrlOpener* opener);  // the desktop bridge opens jumps through it

    // start-up
    static void OnGameInit();  // once, before any other SDK call
    // Fills progress to 1 in 15 s (3.5× faster once the SDK is ready), writing "37 %" into progressText;
    // when full: callback, AdsManager.Init, the opening advert, native "GameEnter". Once.
    static void OnGameEnter(engine::Image* progress, Action callback, engine::Text* progressText);
    [[nodiscard]] static engine::Tween LoadTween();  // _loadTween; empty before OnGameEnter

    // switches
    [[nodiscard]] static bool IsFunOpen();  // the reward economy may be shown (off without an advert config)
    [[nodiscard]] static bool IsRateOpen();
    [[nodiscard]] static bool IsSdkReady();
    [[nodiscard]] static bool IsUpdateUser();
    template <typename T>
    [[nodiscard]] static T GetAB(std::string_view key, const T& defaultValue);  // group = advert serverIdKey
    static void AddAbListener(const sdk::bridge::interf::AbActionPtr& action);
    static void RemoveAbListener(const sdk::bridge::interf::AbActionPtr& action);

    // analytics
    static void Track512Commit(std::string_view name, const sdk::analy::TrackValue& value1 = {},
                               const sdk::analy::TrackValue& value2 = {}, const sdk::analy::TrackParam& param = {});
    static void Track513Commit(std::string_view name, const sdk::analy::TrackValue& value1 = {},
                               const sdk::analy::TrackValue& value2 = {}, const sdk::analy::TrackParam& param = {});

    // jumps; an address that is not http(s), mailto or a store page is refused and logged
    static void Jump2Email(std::string_view email = "");
    static void Jump2PrivacyCenter(std::string_view url = "");
    static void Jump2TermsUse(std::string_view url = "");
    static void Jump2GpMark();
    static void Jump2FbPage();

    // adverts
    static void OnUIShow(FullAdsType type, AdEvent* event = nullptr);
    static void OnUIShow(RewardAdsType type, AdEvent* event = nullptr);
    static void OnAdClick(FullAdsType type, Action rewardAction, Action failAction = nullptr, AdEvent* event = nullptr);
    static void OnAdClick(RewardAdsType type, Action rewardAction, Action failAction = nullptr,
                          AdEvent* event = nullptr);

    // sharing (no screen uses it in this version)
    static void CheckShare();
    static void EnterShare(int from);
    static void SetShareAppSwitch(bool open);
    static void AddShareListener(const std::shared_ptr<const sdk::bridge::interf::ShareAction>& action);
    static void RemoveShareListener(const std::shared_ptr<const sdk::bridge::interf::ShareAction>& action);

    static void Reset();  // start state (tests)
};

}  // namespace GF
