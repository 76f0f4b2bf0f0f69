/*
 * Implements a bridge with no SDK behind it, so that game flow waiting for a callback still moves
 * on. Calls that carry a completion or reward run it before they return, on the caller's thread,
 * and the failure actions are ignored. Ad, reward and key lookups share just the two counters,
 * which GetInt reads back. Listeners for adverts and A/B results are dropped without being called.
 */
#include "sdk/bridge/proxy/EmptyProxy.h"

#include "sdk/utils/SdkTime.h"

namespace sdk::bridge::proxy {
namespace {

constexpr const char* kTestJson =
    R"({"fun_rate_switch":0,"lucky_gold_switch":0,"audit_mode_switch":0,"lucky_gift_switch":0,"game_gold_switch":0})";

// Callers may pass an empty action; calling an empty std::function would throw
// std::bad_function_call.
void Call(const interf::Action& action) {
    if (action) action();
}

}  // namespace

void EmptyProxy::On(std::string_view) {}
void EmptyProxy::LoadAd(int) {}

// Returns false although the completion has run, so a caller must not run it again on false. The
// count rises after the completion, which therefore still reads the old "FullAdTimes".
bool EmptyProxy::Load2ShowAd(int, const interf::AdEvent*, interf::Action completion) {
    Call(completion);
    ++fullAdTimes;
    return false;
}

void EmptyProxy::LoadRewardAd(int) {}

void EmptyProxy::Load2ShowRewardAd(int, const interf::AdEvent*, interf::Action reward, interf::Action) {
    // The reward runs before the count, so inside the first reward "RewardAdTimes" is still 0.
    Call(reward);
    ++rewardAdTimes;
}

// Unlike Load2ShowAd, this leaves fullAdTimes unchanged.
bool EmptyProxy::ShowOpenAd(int, const interf::AdEvent*, interf::Action completion) {
    Call(completion);
    return false;
}

bool EmptyProxy::ShowAd(int, const interf::AdEvent*, interf::Action completion) {
    Call(completion);
    return false;
}

bool EmptyProxy::ShowRewardAd(int, const interf::AdEvent*, interf::Action reward, interf::Action) {
    Call(reward);
    ++rewardAdTimes;
    return true;
}

void EmptyProxy::Load2ShowBanner(int, const interf::AdEvent*) {}
void EmptyProxy::SetBannerVisible(bool) {}
bool EmptyProxy::HadCache(int) {
    return true;
}
void EmptyProxy::AdPageShow(int, const interf::AdEvent*) {}
void EmptyProxy::AdPageClick(int, const interf::AdEvent*) {}
void EmptyProxy::AddAdListener(int, interf::AdAction) {}
void EmptyProxy::PostAbRequest(std::string_view) {}
void EmptyProxy::AddAbListener(std::string_view, interf::AbAction) {}
void EmptyProxy::RemoveAbListener(std::string_view) {}
void EmptyProxy::AddNtpListener(interf::Action action) {
    Call(action);
}
void EmptyProxy::Track(int, std::string_view, std::string_view) {}
void EmptyProxy::Jump(std::string_view, std::string_view) {}

bool EmptyProxy::Is(std::string_view key) {
    return key == "NetworkOk" || key == "LoadingReady" || key == "InitNtpTime" || key == "AllowGameFun";
}

std::string EmptyProxy::GetString(std::string_view key, std::string_view extra) {
    if (key == "TestConfig") return TestConfig();
    if (key == "SysLanguageCode") return "en";
    if (key == "SysCountryCode" || key == "NetCountryCode") return "US";
    if (key == "AppName") return "LudexGame";
    if (key == "Email") return kEmail;
    // The group name in extra only has to be present; its value does not change the answer. With
    // an empty extra the key falls through to the empty text.
    if (key == "AbContent" && !extra.empty()) return TestJson();
    return {};
}

int EmptyProxy::GetInt(std::string_view key) {
    if (key == "RewardAdTimes") return rewardAdTimes;
    if (key == "FullAdTimes") return fullAdTimes;
    return 0;
}

std::int64_t EmptyProxy::GetLong(std::string_view key) {
    // Read through SdkTime rather than the clock directly, so a source installed there also moves
    // this answer.
    return key == "CurrentNtpTime" ? utils::SdkTime::NowUtcMillis() : 0;
}

void EmptyProxy::SetKeyVal(std::string_view, std::string_view) {}
void EmptyProxy::SetObject(std::string_view, std::shared_ptr<engine::NativeObject>) {}

void EmptyProxy::SetFissionListener(interf::ShareAction action) {
    // The listener is called once during registration and not kept; a subclass that needs it later
    // has to store its own copy.
    if (action) action(interf::ShareType::StateChage, -1, -1.0, -1, true, false, 10.0);
}

std::string EmptyProxy::TestConfig() const {
    return R"({"log":false,"testmode":false,"adtest":false})";
}

std::string EmptyProxy::TestJson() const {
    return kTestJson;
}

}  // namespace sdk::bridge::proxy
