#pragma once
// The bridge to the native SDK through the native runtime. Calls the bridge object's methods with the
// argument orders the native side expects and hands it callback objects whose events (arriving on any
// thread) only store values and queue their effect on the main thread through Loom.

#include "sdk/bridge/interf/IBridge.h"
#include "sdk/bridge/proxy/AndroidClass.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class INativeRuntime;
class NativeValue;
enum class NativeKind;
}  // namespace engine

namespace sdk::bridge::proxy {

class AdAndroidCallbackImp;
class AbAndroidCallbackImp;
class NtpAndroidCallbackImp;
class ShareAndroidCallbackImpl;

class AndroidProxy final : public interf::IBridge {
public:
    explicit AndroidProxy(engine::INativeRuntime& runtime);  // runtime outlives the proxy
    ~AndroidProxy() override;

    [[nodiscard]] const char* TypeName() const override { return "AndroidProxy"; }

    void On(std::string_view key) override;  // "GameInit" finds the bridge object; "GameEnter"; others nothing
    void LoadAd(int position) override;
    bool Load2ShowAd(int position, const interf::AdEvent* event, interf::Action completion) override;
    void LoadRewardAd(int position) override;
    void Load2ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                           interf::Action failure) override;
    bool ShowOpenAd(int position, const interf::AdEvent* event, interf::Action completion) override;
    bool ShowAd(int position, const interf::AdEvent* event, interf::Action completion) override;
    bool ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                      interf::Action failure) override;
    void Load2ShowBanner(int position, const interf::AdEvent* event) override;
    void SetBannerVisible(bool visible) override;
    [[nodiscard]] bool HadCache(int position) override;
    void AdPageShow(int position, const interf::AdEvent* event) override;
    void AdPageClick(int position, const interf::AdEvent* event) override;
    void AddAdListener(int position, interf::AdAction action) override;

    void PostAbRequest(std::string_view name) override;
    void AddAbListener(std::string_view name, interf::AbAction action) override;
    void RemoveAbListener(std::string_view name) override;
    void AddNtpListener(interf::Action action) override;
    void Track(int src, std::string_view eventName, std::string_view expands) override;
    void Jump(std::string_view key, std::string_view url) override;

    [[nodiscard]] bool Is(std::string_view key) override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view extra) override;
    [[nodiscard]] int GetInt(std::string_view key) override;
    [[nodiscard]] std::int64_t GetLong(std::string_view key) override;
    void SetKeyVal(std::string_view key, std::string_view value) override;
    void SetObject(std::string_view key, std::shared_ptr<engine::NativeObject> object) override;
    void SetFissionListener(interf::ShareAction action) override;

private:
    engine::NativeValue CallBridge(std::string_view method, engine::NativeKind returns,
                                   const std::vector<engine::NativeValue>& args);
    [[nodiscard]] std::shared_ptr<AdAndroidCallbackImp> AdCallback(int position);  // created on first use
    bool ShowCached(const char* method, int position, const interf::AdEvent* event, interf::Action completion);
    bool ShowReward(const char* method, engine::NativeKind returns, int position, const interf::AdEvent* event,
                    interf::Action reward, interf::Action failure);

    engine::INativeRuntime& runtime_;
    AndroidClass androidClass_;
    std::shared_ptr<engine::NativeObject> _androidJavaObject;  // the native bridge object, from "GameInit"
    std::map<int, std::shared_ptr<AdAndroidCallbackImp>> _adCallbacks;
    std::map<std::string, std::shared_ptr<AbAndroidCallbackImp>, std::less<>> abCallbacks_;  // newest per group
    std::vector<std::shared_ptr<NtpAndroidCallbackImp>> ntpCallbacks_;
    std::shared_ptr<ShareAndroidCallbackImpl> shareCallback_;
};

}  // namespace sdk::bridge::proxy
