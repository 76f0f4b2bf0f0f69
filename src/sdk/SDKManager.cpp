/*
 * Runs the SDK start-up once, drives the loading bar and forwards the other calls to the bridge,
 * the switches and AdsManager. One process-wide SdkState behind Manager() holds the progress:
 * wiring comes first, then OnGameInit, then OnGameEnter, whose tween ends by starting the adverts.
 * Analytics calls meet in Commit, while web and store jumps go through JumpTo, which checks an
 * address before the bridge sees it. Reset restores the state so that the sequence can run again.
 */
#include "sdk/SDKManager.h"

#include "engine/Debug.h"
#include "engine/ICrashReporter.h"
#include "engine/IUrlOpener.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/AdsManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkRecord.h"
#include "sdk/ad/AdsData.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/interf/ShareMgr.h"
#include "sdk/bridge/proxy/DefaultProxy.h"
#include "sdk/utils/Loom.h"

#include <cctype>
#include <cmath>
#include <memory>

#include <fmt/format.h>

using engine::Debug;

namespace GF {
namespace {

// Both flags go from false to true once and return only through Reset; loomHook is 0 while no
// frame hook is attached.
struct SdkState {
    engine::ICrashReporter* crashReporter = nullptr;
    bool init = false;
    bool entered = false;
    int loomHook = 0;
    engine::Tween _loadTween;
};

SdkState& Manager() {
    static SdkState state;
    return state;
}

void Log(std::string_view text) {
    Debug::Log(fmt::format("SDK>>>>{}", text));
}

// The native queue drains at the start of every frame, before any behaviour runs.
void AttachLoom() {
    // A second hook would drain the queue twice per frame, so a non-zero id ends the call here.
    if (Manager().loomHook != 0) return;
    Manager().loomHook = engine::World::Get().AddHook(engine::FramePhase::EarlyUpdate,
                                                      [] { sdk::utils::Loom::Instance().Update(engine::Time::time); });
}

// The values stay optional on their way into Track, so an absent value reaches Put as absent; only
// the log line turns it into empty text. The two fixed keys are put first, then the extra pairs in
// the order param yields them.
void Commit(std::int16_t src, std::string_view name, const sdk::analy::TrackValue& value1,
            const sdk::analy::TrackValue& value2, const sdk::analy::TrackParam& param) {
    std::string text = fmt::format("SDK>>>>发送{}埋点事件:{}  ***参数1:[{}]  ***参数2:[{}]", src, name,
                                   value1.text.value_or(""), value2.text.value_or(""));
    for (const auto& [key, value] : param)
        text += fmt::format("\n额外参数Key:{}***额外参数Value:{}", key, value.value_or(""));
    sdk::analy::Track track(src, std::string(name));
    track.Put(sdk::analy::Track::EbKey1, value1.text).Put(sdk::analy::Track::EbKey2, value2.text);
    for (const auto& [key, value] : param) track.Put(key, value);
    track.Commit();
    Log(text);
}

bool IsPlainAddress(std::string_view email) {
    if (email.find('@') == std::string_view::npos) return false;
    for (const char c : email)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)) || c == '?' ||
            c == '&' || c == ':' || c == '/')
            return false;
    return true;
}

// An empty url skips the scheme check, which is how Jump2GpMark and Jump2FbPage pass: they name a
// target by key alone.
void JumpTo(const char* key, std::string_view url) {
    if (!url.empty() && !engine::IUrlOpener::HasAllowedScheme(url)) {
        Debug::LogWarning(
            fmt::format("SDK>>>>refused jump '{}' to '{}': only http, https, mailto and store "
                        "addresses are opened",
                        key, url));
        return;
    }
    sdk::bridge::Mgr::Instance().Jump(key, url);
}

}  // namespace

// Only stores the pointer. OnGameInit is what starts the reporter, so one set afterwards is not
// started, and the object must live as long as it may be used here.
void SDKManager::SetCrashReporter(engine::ICrashReporter* reporter) {
    Manager().crashReporter = reporter;
}

void SDKManager::SetUrlOpener(engine::IUrlOpener* opener) {
    sdk::bridge::proxy::DefaultProxy::SetUrlOpener(opener);
}

void SDKManager::OnGameInit() {
    // The flag is set before any work, so a nested or repeated call returns without starting the
    // reporter or the adverts twice.
    if (Manager().init) {
        Debug::LogWarning("SDK>>>>OnGameInit called again, ignored");
        return;
    }
    Manager().init = true;
    if (std::string_view(BulyId).empty())
        Debug::LogError(
            "SDK>>>>VexlyId未填写,请前往SDKManager填写<color=yellow>▄︻┻┳═一</color><color=black>******</color><color="
            "red> ☆（>○<）</color>");
    // The reporter starts ahead of the bridge and adverts so that errors in those steps can
    // already be caught. Without a reporter, start-up simply goes on.
    if (Manager().crashReporter != nullptr) {
        Manager().crashReporter->Start(buildsettings::kCrashAppId);
        Manager().crashReporter->EnableUncaughtErrorHandler();
    }
    // Attached before the bridge starts, so whatever start-up puts into the queue already has a
    // hook that will drain it.
    AttachLoom();
    sdk::Sdk::OnGameInit();
    AdsManager::InitOpenAds();
    sdk::SdkRecord::Instance().AddStep("OnGameInit");
}

void SDKManager::OnGameEnter(engine::Image* progress, Action callback, engine::Text* progressText) {
    if (Manager().entered) {
        Debug::LogWarning("SDK>>>>OnGameEnter called again, ignored");
        return;
    }
    Manager().entered = true;
    // No tween target: if the bar goes away early the game must still be entered when the time is up.
    engine::Ref<engine::Image> bar{progress};
    engine::Ref<engine::Text> label{progressText};
    // Shared by the tween's callbacks as their own copy of the progress. Once the image is gone
    // the getter reads this value, and the percentage text keeps advancing from it.
    auto fill = std::make_shared<float>(progress != nullptr ? progress->fillAmount : 0.0f);
    Manager()._loadTween = engine::Tweens::To([bar, fill] { return bar ? bar->fillAmount : *fill; },
                                              [bar, fill](float value) {
                                                  *fill = value;
                                                  if (auto* image = bar.Get()) image->SetFillAmount(value);
                                              },
                                              1.0f, kLoadSeconds)
                               .SetEase(engine::Ease::Linear)
                               .OnUpdate([label, fill] {
                                   // Rounds down, so 0.379 shows "37 %" and "100 %" appears only
                                   // when the bar is really full.
                                   if (auto* text = label.Get())
                                       text->text = fmt::format("{} %", static_cast<int>(std::floor(*fill * 100.0f)));
                                   // Checked on every update, so the speed-up starts whenever the
                                   // SDK becomes ready. Ready after 5 s, the remaining 10 s take
                                   // about 2.9 s; never ready, the bar still fills in the full 15
                                   // s and the game is entered.
                                   if (sdk::Sdk::IsSdkReady()) Manager()._loadTween.SetTimeScale(kReadySpeedUp);
                               })
                               .OnComplete([callback = std::move(callback)] {
                                   // Each step is recorded after the call it names has returned,
                                   // so the last entry shows how far entry got. The game's
                                   // callback runs before AdsManager::Init, so it must not count
                                   // on adverts being initialised.
                                   sdk::SdkRecord& record = sdk::SdkRecord::Instance();
                                   record.AddStep("LoadingBarFull");
                                   if (callback) callback();
                                   AdsManager::Init();
                                   record.AddStep("AdsInit");
                                   AdsManager::ShowOpenAd(nullptr);
                                   record.AddStep("ShowOpenAd");
                                   sdk::Sdk::OnGameEnter();
                                   record.AddStep("OnGameEnter");
                               });
}

engine::Tween SDKManager::LoadTween() {
    return Manager()._loadTween;
}

bool SDKManager::IsFunOpen() {
    // Without a usable advert configuration no rewarded advert can pay out, so the economy stays off.
    return sdk::SdkAb::AllowGameFun() && sdk::ad::AdsData::Instance().IsValid();
}

bool SDKManager::IsRateOpen() {
    return sdk::SdkAb::IsRateOpen();
}
bool SDKManager::IsSdkReady() {
    return sdk::Sdk::IsSdkReady();
}
bool SDKManager::IsUpdateUser() {
    return sdk::Sdk::IsUpdateUser();
}

// The group name is asked for on every call, so the answer follows the advert configuration in
// force at that moment. The body lives in this source, which limits T to the types instantiated at
// its end.
template <typename T>
T SDKManager::GetAB(std::string_view key, const T& defaultValue) {
    return sdk::SdkAb::GetFunAb<T>(AdsManager::ServerIdName(), key, defaultValue);
}

void SDKManager::AddAbListener(const sdk::bridge::interf::AbActionPtr& action) {
    sdk::SdkAb::AddAbListener(AdsManager::ServerIdName(), action);
}

// Adding and removing each look up the group name at call time; a removal reaches the right group
// only if the name has not changed since the listener was added.
void SDKManager::RemoveAbListener(const sdk::bridge::interf::AbActionPtr& action) {
    sdk::SdkAb::RemoveAbListener(AdsManager::ServerIdName(), action);
}

void SDKManager::Track512Commit(std::string_view name, const sdk::analy::TrackValue& value1,
                                const sdk::analy::TrackValue& value2, const sdk::analy::TrackParam& param) {
    Commit(512, name, value1, value2, param);
}

// Differs from Track512Commit only in the source number and in a logged reminder to confirm that
// the event is documented as 513 and to use 512 otherwise.
void SDKManager::Track513Commit(std::string_view name, const sdk::analy::TrackValue& value1,
                                const sdk::analy::TrackValue& value2, const sdk::analy::TrackParam& param) {
    Debug::Log("<color=green>SDK>>>>513事件为特殊事件，请确认文档中是否有标明此埋点为513，否则需要改为调用512</color>");
    Commit(513, name, value1, value2, param);
}

// Goes to the bridge directly and not through JumpTo, because a bare address has no scheme for
// that check to accept. An empty address is passed on as it is.
void SDKManager::Jump2Email(std::string_view email) {
    if (!email.empty() && !IsPlainAddress(email)) {
        Debug::LogWarning(fmt::format("SDK>>>>refused e-mail jump to '{}': not a plain address", email));
        return;
    }
    sdk::bridge::Mgr::Instance().Jump("Email", email);
}

void SDKManager::Jump2PrivacyCenter(std::string_view url) {
    JumpTo("PrivacyCenter", url);
}
void SDKManager::Jump2TermsUse(std::string_view url) {
    JumpTo("TermsUseCenter", url);
}
void SDKManager::Jump2GpMark() {
    JumpTo("Market", "");
}
void SDKManager::Jump2FbPage() {
    JumpTo("FbPage", "");
}

void SDKManager::OnUIShow(FullAdsType type, AdEvent* event) {
    AdsManager::OnUIShow(type, event);
}
void SDKManager::OnUIShow(RewardAdsType type, AdEvent* event) {
    AdsManager::OnUIShow(type, event);
}

void SDKManager::OnAdClick(FullAdsType type, Action rewardAction, Action failAction, AdEvent* event) {
    AdsManager::OnAdClick(type, std::move(rewardAction), std::move(failAction), event);
}

void SDKManager::OnAdClick(RewardAdsType type, Action rewardAction, Action failAction, AdEvent* event) {
    AdsManager::OnAdClick(type, std::move(rewardAction), std::move(failAction), event);
}

void SDKManager::CheckShare() {
    sdk::bridge::interf::ShareMgr::Instance().CheckShare();
}
void SDKManager::EnterShare(int from) {
    sdk::bridge::interf::ShareMgr::Instance().EnterShare(from);
}
void SDKManager::SetShareAppSwitch(bool open) {
    sdk::bridge::interf::ShareMgr::Instance().SetShareAppSwitch(open);
}

void SDKManager::AddShareListener(const std::shared_ptr<const sdk::bridge::interf::ShareAction>& action) {
    sdk::bridge::interf::ShareMgr::Instance().AddShareListener(action);
}

void SDKManager::RemoveShareListener(const std::shared_ptr<const sdk::bridge::interf::ShareAction>& action) {
    sdk::bridge::interf::ShareMgr::Instance().RemoveShareListener(action);
}

// The order matters: the tween is killed and the hook removed while their handles are still
// stored. Overwriting the state first would lose the hook's id, and the next OnGameInit would
// attach a second one. The reporter is carried over because it is wiring set before OnGameInit,
// not start-up progress.
void SDKManager::Reset() {
    Manager()._loadTween.Kill();
    if (Manager().loomHook != 0) engine::World::Get().RemoveHook(Manager().loomHook);
    engine::ICrashReporter* reporter = Manager().crashReporter;
    Manager() = SdkState{};
    Manager().crashReporter = reporter;
    sdk::SdkAb::Reset();
    sdk::bridge::interf::ShareMgr::Instance().Reset();
    AdsManager::Reset();
}

// Other types compile at the call site but fail to link; a new one needs a line here and a
// matching one for SdkAb::GetFunAb.
template int SDKManager::GetAB<int>(std::string_view, const int&);
template bool SDKManager::GetAB<bool>(std::string_view, const bool&);
template float SDKManager::GetAB<float>(std::string_view, const float&);
template std::string SDKManager::GetAB<std::string>(std::string_view, const std::string&);

}  // namespace GF

REGISTER_PROCESS_STATE("GF::SDKManager", engine::ResetStage::Services, &GF::SDKManager::Reset);
