/*
 * Answers SDK calls on the desktop by overriding the parts of EmptyProxy that need a visible
 * effect. A rewarded advert takes its next answer from engine::AdvertOutcome and runs the matching
 * callback at once, or parks both callbacks until the answer is released. A jump is turned into an
 * address and given to the installed opener. The test JSON and the opener belong to all instances
 * and sit behind one lock, while the share listener is kept per instance.
 */
#include "sdk/bridge/proxy/DefaultProxy.h"

#include "engine/AdvertOutcome.h"
#include "engine/Debug.h"
#include "engine/IUrlOpener.h"
#include "engine/ProcessState.h"
#include "engine/SystemLanguage.h"

#include <mutex>

#include <fmt/format.h>

namespace sdk::bridge::proxy {
namespace {

constexpr const char* kBuiltInTestJson =
    R"({"fun_rate_switch":1,"lucky_gold_switch":2,"audit_mode_switch":2,"lucky_gift_switch":1,"game_gold_switch":1})";

struct Shared {
    std::mutex lock;
    std::string testJson;  // "" = built-in
    engine::IUrlOpener* opener = nullptr;
};

Shared& State() {
    static Shared shared;
    return shared;
}

std::string BundledPage(std::string_view name, const char* fallback) {
    const std::string local = engine::IUrlOpener::LocalPageUrl(name);
    return local.empty() ? std::string(fallback) : local;
}

// The address a jump key opens on the desktop; "" for keys that open nothing.
std::string JumpUrl(std::string_view key, std::string_view url) {
    // The prefix is added here, so a caller passes the bare e-mail address.
    if (key == "Email") return "mailto:" + std::string(url.empty() ? EmptyProxy::kEmail : url);
    // The desktop build ships its own pages; the web addresses stand in where they are not installed.
    if (key == "PrivacyCenter")
        return url.empty() ? BundledPage("privacy.html", DefaultProxy::kPrivacyUrl) : std::string(url);
    if (key == "TermsUseCenter")
        return url.empty() ? BundledPage("terms.html", DefaultProxy::kTermsUrl) : std::string(url);
    if (key == "Market") return url.empty() ? DefaultProxy::kMarketUrl : std::string(url);
    if (key == "FbPage") return url.empty() ? DefaultProxy::kFbPageUrl : std::string(url);
    // Jump takes the empty text as nothing to open and returns without logging.
    return {};
}

}  // namespace

void DefaultProxy::Load2ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                                     interf::Action failure) {
    // This call has no result to give, so the shown flag is dropped; the callbacks alone tell the
    // caller how it ended.
    static_cast<void>(ShowRewardAd(position, event, std::move(reward), std::move(failure)));
}

// The result says whether the advert was shown, not whether it was rewarded. Reward gives true and
// the reward callback, Failed gives false and the failure callback, and an answer that is neither
// of these nor Hold gives true with no callback.
bool DefaultProxy::ShowRewardAd(int, const interf::AdEvent*, interf::Action reward, interf::Action failure) {
    const engine::AdvertAnswer answer = engine::AdvertOutcome::TakeNext();
    engine::Debug::Log(
        fmt::format("SDK: rewarded advert stand-in answers '{}'", engine::AdvertOutcome::ToString(answer)));
    if (answer == engine::AdvertAnswer::Hold) {
        // Shown, answer pending: counted now, as a real advert on screen would be; the answer comes on release.
        ++rewardAdTimes;
        // Both callbacks move into the held function, so this branch must return before the code
        // below uses them. Nothing of the proxy is captured, so the release does not depend on
        // this instance. A held advert that ends as Failed has already been counted and reported
        // as shown.
        engine::AdvertOutcome::Hold([reward = std::move(reward), failure = std::move(failure)](engine::AdvertAnswer a) {
            engine::Debug::Log(
                fmt::format("SDK: a held rewarded advert answers '{}'", engine::AdvertOutcome::ToString(a)));
            if (a == engine::AdvertAnswer::Failed && failure) failure();
            if (a == engine::AdvertAnswer::Reward && reward) reward();
        });
        return true;
    }
    if (answer == engine::AdvertAnswer::Failed) {
        if (failure) failure();
        return false;
    }
    // Counted before the reward callback, which therefore runs with this advert included.
    ++rewardAdTimes;
    if (answer == engine::AdvertAnswer::Reward && reward) reward();
    return true;
}

void DefaultProxy::Jump(std::string_view key, std::string_view url) {
    if (key == "EnterShare") {
        // A fixed sample event: reward type 2, value 0.0, animation 1, both switches open, balance
        // 10.0. With ShareMgr's listener installed it arrives in OnShare and is kept as the last
        // reward.
        if (_shareAction) _shareAction(interf::ShareType::RewardAnim, 2, 0.0, 1, true, true, 10.0);
        return;
    }
    const std::string target = JumpUrl(key, url);
    if (target.empty()) return;
    engine::IUrlOpener* opener = nullptr;
    {
        // Only the pointer is read under the lock; Open runs after it is released, so an opener
        // that calls SetUrlOpener does not deadlock.
        std::lock_guard lock(State().lock);
        opener = State().opener;
    }
    if (opener == nullptr) {
        engine::Debug::Log(fmt::format("SDK: jump '{}' to {} (no URL opener on this build)", key, target));
        return;
    }
    if (!opener->Open(target))
        engine::Debug::LogWarning(fmt::format("SDK: jump '{}' could not open {}, ignored", key, target));
}

void DefaultProxy::SetFissionListener(interf::ShareAction action) {
    // Copy first, then move: the base class takes over the original.
    _shareAction = action;
    EmptyProxy::SetFissionListener(std::move(action));
}

void DefaultProxy::SetTestJson(std::string json) {
    std::lock_guard lock(State().lock);
    State().testJson = std::move(json);
}

void DefaultProxy::SetUrlOpener(engine::IUrlOpener* opener) {
    std::lock_guard lock(State().lock);
    State().opener = opener;
}

std::string DefaultProxy::BuiltInTestJson() {
    return kBuiltInTestJson;
}

std::string DefaultProxy::TestConfig() const {
    // Given this text, TestMgr::ReadTestBool finds "log" true, which is enough to turn logging on.
    return R"({"log":true,"testmode":true,"adtest":true})";
}

std::string DefaultProxy::TestJson() const {
    // The text is returned as a copy made under the lock, so a later SetTestJson cannot change
    // what the caller holds.
    std::lock_guard lock(State().lock);
    return State().testJson.empty() ? std::string(kBuiltInTestJson) : State().testJson;
}

std::string DefaultProxy::GetString(std::string_view key, std::string_view extra) {
    if (key == "SysLanguageCode") return engine::SystemLanguage::DeviceLanguageCode();
    return EmptyProxy::GetString(key, extra);
}

}  // namespace sdk::bridge::proxy

REGISTER_PROCESS_STATE("sdk::bridge::proxy::DefaultProxy", engine::ResetStage::Services, [] {
    // The empty text brings the built-in answers back, and the opener, which is not owned, is let
    // go.
    sdk::bridge::proxy::DefaultProxy::SetTestJson("");
    sdk::bridge::proxy::DefaultProxy::SetUrlOpener(nullptr);
});
