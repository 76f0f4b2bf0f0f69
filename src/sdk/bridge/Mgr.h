#pragma once
// The one way into the native SDK. OnGameInit picks the bridge once (AndroidProxy over a native runtime,
// DefaultProxy on the desktop, EmptyProxy when either fails); every operation is forwarded to it, writes its
// "SdkMgr:" debug line when test logging is on, and survives a failing native call by answering the
// EmptyProxy default. Keeps the game-side ad, A/B and network-time listener lists. Main thread only.

#include "sdk/bridge/interf/IBridge.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class INativeRuntime;
}

namespace sdk::bridge {

enum class BridgeKind {
    Platform,  // this build's own bridge: DefaultProxy on the desktop
    Empty,     // EmptyProxy from the start
    Native,    // AndroidProxy over the given native runtime
};

class Mgr {
public:
    [[nodiscard]] static Mgr& Instance();

    // start-up
    void SetBridgeChoice(BridgeKind kind, engine::INativeRuntime* runtime = nullptr);  // before OnGameInit; not owned
    void OnGameInit();                                                                 // once; a later call only logs
    void OnGameEnter();                                                                // native On("GameEnter")
    [[nodiscard]] bool IsEmptyPackage() const;  // the bridge is EmptyProxy (also before OnGameInit)
    [[nodiscard]] interf::IBridge& getBridge() { return *_bridge; }
    [[nodiscard]] bool HasChosenBridge() const { return chosen_; }
    void Reset();  // forget the bridge, the choice and every listener (tests)

    // adverts
    void On(std::string_view key);
    void LoadAd(int position);
    bool Load2ShowAd(int position, const interf::AdEvent* event, interf::Action completion);
    void LoadRewardAd(int position);
    void Load2ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward, interf::Action failure);
    bool ShowOpenAd(int position, const interf::AdEvent* event, interf::Action completion);
    bool ShowAd(int position, const interf::AdEvent* event, interf::Action completion);
    bool ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward, interf::Action failure);
    void Load2ShowBanner(int position, const interf::AdEvent* event);
    void SetBannerVisible(bool visible);
    [[nodiscard]] bool HadCache(int position);
    void AdPageShow(int position, const interf::AdEvent* event);
    void AdPageClick(int position, const interf::AdEvent* event);

    // ad listeners: the first of a position registers with the bridge; each listener is kept once
    void AddAdListener(int position, const interf::AdActionPtr& action);
    void RemoveAdListener(int position, const interf::AdActionPtr& action);
    void PostAdListener(int position, interf::AdType type);  // registration order, over a copy

    // A/B groups
    void PostAbRequest(std::string_view name);
    void AddAbListener(const std::string& name, const interf::AbActionPtr& action);
    void RemoveAbListener(const std::string& name, const interf::AbActionPtr& action);  // the bridge is not told
    void PostAbListener(const std::string& name, bool isCache);
    void PostAllAbListener(bool isCache);
    // The group's content (native "AbContent") read at key; the default when empty, not JSON, missing or
    // not convertible. T is int, std::int64_t, float, double, bool or std::string.
    template <typename T>
    [[nodiscard]] T GetAb(std::string_view group, std::string_view childKey, const T& defaultValue);
    // The same conversion on a JSON object text.
    template <typename T>
    [[nodiscard]] static T GetJsonValue(std::string_view objectText, std::string_view childKey, const T& defaultValue);

    // network time
    void AddNtpListener(const interf::ActionPtr& action);  // runs at once when the time is already known
    void RemoveNtpListener(const interf::ActionPtr& action);
    [[nodiscard]] bool HadInitNtpTime();

    // analytics, jumps, key/value answers
    void Track(std::int16_t src, std::string_view eventName, std::string_view expands);
    void Jump(std::string_view key, std::string_view url);
    [[nodiscard]] bool Is(std::string_view key);
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view extra);  // "" when absent
    [[nodiscard]] int GetInt(std::string_view key);
    [[nodiscard]] std::int64_t GetLong(std::string_view key);
    void SetKeyVal(std::string_view key, std::string_view value);
    void SetObject(std::string_view key, std::shared_ptr<engine::NativeObject> object);
    void SetFissionListener(interf::ShareAction action);
    void SetAppCurrency(std::string_view unit, float rate, int decimalPoint);  // nothing when unit is empty

private:
    Mgr();
    [[nodiscard]] std::unique_ptr<interf::IBridge> CreateChosenBridge();
    [[nodiscard]] interf::IBridge& Bridge(const char* operation);  // warns once per operation before OnGameInit
    [[nodiscard]] std::string HadCacheText(int position);          // "True"/"False" for the debug lines
    void OnNtpTime();

    std::unique_ptr<interf::IBridge> _bridge;
    bool chosen_ = false;  // OnGameInit has run
    BridgeKind kind_ = BridgeKind::Platform;
    engine::INativeRuntime* runtime_ = nullptr;
    std::set<std::string, std::less<>> warnedEarly_;

    std::map<std::string, std::vector<interf::AbActionPtr>, std::less<>> _abCallbacks;
    std::optional<std::vector<interf::ActionPtr>> _ntpCallbacks;  // absent until the first registration
    std::map<int, std::vector<interf::AdActionPtr>> _adCallbacks;
};

}  // namespace sdk::bridge
