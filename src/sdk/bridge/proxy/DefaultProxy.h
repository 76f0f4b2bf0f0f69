#pragma once
// The desktop stand-in for the native SDK: answers like EmptyProxy but with the economy switches on, test
// logging on, a stored share listener, store/web/e-mail jumps opened through the engine's URL opener, and
// rewarded adverts that end as engine::AdvertOutcome says (watched, closed early or failed).

#include "sdk/bridge/proxy/EmptyProxy.h"

#include <string>

namespace engine {
class IUrlOpener;
}

namespace sdk::bridge::proxy {

class DefaultProxy final : public EmptyProxy {
public:
    [[nodiscard]] const char* TypeName() const override { return "DefaultProxy"; }

    void Jump(std::string_view key, std::string_view url) override;
    // Rewarded adverts answer what engine::AdvertOutcome holds (reward unless a run or script chose otherwise).
    void Load2ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                           interf::Action failure) override;
    bool ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                      interf::Action failure) override;
    // On the desktop the device language is the user's locale (or --lang), not the mock's "en".
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view extra) override;
    void SetFissionListener(interf::ShareAction action) override;

    // set-up, shared by every instance
    static void SetTestJson(std::string json);             // A/B answer of every group; "" restores the built-in one
    static void SetUrlOpener(engine::IUrlOpener* opener);  // not owned; nullptr: jumps only log
    [[nodiscard]] static std::string BuiltInTestJson();

    // pages opened when the game passes no address (privacy and terms: when the bundled pages are not installed)
    static constexpr const char* kPrivacyUrl = "https://tintmaze.example/privacy";
    static constexpr const char* kTermsUrl = "https://tintmaze.example/terms";
    static constexpr const char* kMarketUrl = "market://details?id=tintmaze";
    static constexpr const char* kFbPageUrl = "https://tintmaze.example/community";

protected:
    [[nodiscard]] std::string TestConfig() const override;
    [[nodiscard]] std::string TestJson() const override;

private:
    interf::ShareAction _shareAction;  // the last share listener
};

}  // namespace sdk::bridge::proxy
