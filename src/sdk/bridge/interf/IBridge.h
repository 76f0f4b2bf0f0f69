#pragma once
// One operation per native SDK service call. Three implementations: AndroidProxy (the native SDK through the
// native runtime), DefaultProxy (desktop stand-in) and EmptyProxy (fallback when the native side fails).
// Only Mgr calls a bridge; it catches what a bridge throws.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class NativeObject;
}
namespace sdk::utils {
class AdEvent;
}

namespace sdk::bridge::interf {

enum class AdType { AdShow = 0, AdReward = 1, AdClose = 2, AdFail = 3, AdClick = 4 };
enum class ShareType { RewardAnim = 0, IconAnim = 1, StateChage = 2 };

[[nodiscard]] const char* ToString(AdType type);  // "AdShow" …

using Action = std::function<void()>;                // ad completion, ad failure, network time ready
using AdAction = std::function<void(AdType type)>;   // an ad event of one position
using AbAction = std::function<void(bool isCache)>;  // new content of one A/B group
using ShareAction = std::function<void(ShareType shareType, int rewardType, double rewardVal, int animType,
                                       bool shareSwitchOpen, bool crossSwitchOpen, double withdrawBalance)>;

// Listener lists compare entries by identity, so registered listeners travel as shared handles.
using AdActionPtr = std::shared_ptr<const AdAction>;
using AbActionPtr = std::shared_ptr<const AbAction>;
using ActionPtr = std::shared_ptr<const Action>;

using AdEvent = sdk::utils::AdEvent;

class IBridge {
public:
    virtual ~IBridge() = default;

    [[nodiscard]] virtual const char* TypeName() const = 0;  // "AndroidProxy", "DefaultProxy", "EmptyProxy"

    // adverts; event may be absent (sent as the empty text)
    virtual void On(std::string_view key) = 0;
    virtual void LoadAd(int position) = 0;
    virtual bool Load2ShowAd(int position, const AdEvent* event, Action completion) = 0;
    virtual void LoadRewardAd(int position) = 0;
    virtual void Load2ShowRewardAd(int position, const AdEvent* event, Action reward, Action failure) = 0;
    virtual bool ShowOpenAd(int position, const AdEvent* event, Action completion) = 0;
    virtual bool ShowAd(int position, const AdEvent* event, Action completion) = 0;
    virtual bool ShowRewardAd(int position, const AdEvent* event, Action reward, Action failure) = 0;
    virtual void Load2ShowBanner(int position, const AdEvent* event) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
    [[nodiscard]] virtual bool HadCache(int position) = 0;  // an ad is loaded for the position
    virtual void AdPageShow(int position, const AdEvent* event) = 0;
    virtual void AdPageClick(int position, const AdEvent* event) = 0;
    virtual void AddAdListener(int position, AdAction action) = 0;

    // A/B groups, network time, analytics, jumps
    virtual void PostAbRequest(std::string_view name) = 0;
    virtual void AddAbListener(std::string_view name, AbAction action) = 0;
    virtual void RemoveAbListener(std::string_view name) = 0;
    virtual void AddNtpListener(Action action) = 0;
    virtual void Track(int src, std::string_view eventName, std::string_view expands) = 0;
    virtual void Jump(std::string_view key, std::string_view url) = 0;

    // key/value answers
    [[nodiscard]] virtual bool Is(std::string_view key) = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view extra) = 0;
    [[nodiscard]] virtual int GetInt(std::string_view key) = 0;
    [[nodiscard]] virtual std::int64_t GetLong(std::string_view key) = 0;
    virtual void SetKeyVal(std::string_view key, std::string_view value) = 0;
    virtual void SetObject(std::string_view key, std::shared_ptr<engine::NativeObject> object) = 0;
    virtual void SetFissionListener(ShareAction action) = 0;

    // iOS hooks; no implementation of this game does anything with them
    virtual void IOS_SetIsHideIdfaReward(bool /*hide*/) {}
    virtual void IOS_SetIdfaRewardCallback(Action /*action*/) {}
    virtual void IOS_SetIDFACallback(Action /*action*/) {}
    virtual void IOS_SetAddTipsCallback(Action /*action*/) {}
    virtual void IOS_SetAudioAction(Action /*action*/) {}
};

}  // namespace sdk::bridge::interf
