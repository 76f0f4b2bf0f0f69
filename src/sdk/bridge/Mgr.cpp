/*
 * Forwards the game's advert, A/B, network-time and analytics calls to one bridge object, which
 * starts as an EmptyProxy so there is always something to call. A forwarding method fetches it
 * through Bridge and runs the native call inside Guard or GuardVoid. Later answers travel the
 * other way: the bridge gets one small callback per position or group, and one for network time,
 * which returns through Mgr::Instance and fans out to the lists kept here. OnGameInit belongs
 * before the first listener, since registration goes to the bridge held at that moment and is not
 * repeated when the bridge changes.
 */
#include "sdk/bridge/Mgr.h"

#include "engine/Debug.h"
#include "engine/ProcessState.h"
#include "sdk/SdkRecord.h"
#include "sdk/bridge/TestMgr.h"
#include "sdk/bridge/proxy/AndroidProxy.h"
#include "sdk/bridge/proxy/DefaultProxy.h"
#include "sdk/bridge/proxy/EmptyProxy.h"
#include "sdk/utils/AdEvent.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

using engine::Debug;

namespace sdk::bridge {
namespace {

void DebugLine(std::string_view text) {
    if (TestMgr::Instance().NeedLog()) Debug::Log(fmt::format("SdkMgr:{}", text));
}

// A native failure after start-up must not end the frame: log it and answer what EmptyProxy would.
template <typename R, typename F>
R Guard(const char* operation, R fallback, F&& call) {
    // R is deduced from fallback, so the fallback's type sets the return type. Only std::exception
    // and its subclasses are caught; anything else thrown still reaches the caller.
    try {
        return call();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("SDK: native {} failed ({}), answered the default", operation, e.what()));
        return fallback;
    }
}

template <typename F>
void GuardVoid(const char* operation, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("SDK: native {} failed ({}), skipped", operation, e.what()));
    }
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Compares with ==, which for the listener lists means pointer equality: the same pointer added
// twice stays once, at its first place, while two pointers to equal actions are two entries.
template <typename T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Removes by the same equality as AddOnce, so a caller must hand back the very pointer it added.
// An item that is not in the list leaves it unchanged.
template <typename T>
void RemoveItem(std::vector<T>& list, const T& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

Mgr& Mgr::Instance() {
    static Mgr mgr;
    return mgr;
}

// _bridge is never null from here on, which lets Bridge and getBridge dereference it without a
// test.
Mgr::Mgr() : _bridge(std::make_unique<proxy::EmptyProxy>()) {}

// Only stores the choice; OnGameInit reads it. After that a new choice has no effect until Reset,
// which also puts the choice back to Platform. The runtime must still be alive when OnGameInit
// dereferences it.
void Mgr::SetBridgeChoice(BridgeKind kind, engine::INativeRuntime* runtime) {
    kind_ = kind;
    runtime_ = runtime;
}

std::unique_ptr<interf::IBridge> Mgr::CreateChosenBridge() {
    switch (kind_) {
        case BridgeKind::Platform:
            return std::make_unique<proxy::DefaultProxy>();
        case BridgeKind::Empty:
            return std::make_unique<proxy::EmptyProxy>();
        case BridgeKind::Native:
            // The throw lands in the catch of OnGameInit, so a Native choice without a runtime
            // ends as an EmptyProxy with an error line instead of stopping start-up.
            if (runtime_ == nullptr) throw std::runtime_error("no native runtime on this build");
            return std::make_unique<proxy::AndroidProxy>(*runtime_);
    }
    // Reached only when kind_ holds a value outside the enum; the switch returns or throws for the
    // three named kinds.
    return std::make_unique<proxy::EmptyProxy>();
}

void Mgr::OnGameInit() {
    if (chosen_) {
        Debug::LogWarning("SDK: OnGameInit called again, kept the bridge already chosen");
        return;
    }
    // Creation and the first native call share one try, so a bridge that is built but fails on
    // "GameInit" is replaced too. The replacement gets its own "GameInit", because the failed one
    // may never have handled it.
    try {
        _bridge = CreateChosenBridge();
        _bridge->On("GameInit");
    } catch (const std::exception& e) {
        _bridge = std::make_unique<proxy::EmptyProxy>();
        _bridge->On("GameInit");
        Debug::LogError(fmt::format("SdkMgr->Init Failed Use EmptyProxy:{}", e.what()));
    }
    // Set after success and failure alike: a failed start is not tried again, and Bridge stops
    // giving its early-call warning. It comes before TestMgr's start-up, which therefore runs with
    // the final bridge in place.
    chosen_ = true;
    Debug::LogWarning(fmt::format("SdkMgr:bridge:{}", _bridge->TypeName()));
    TestMgr::Instance().OnGameInit();
}

void Mgr::OnGameEnter() {
    DebugLine("--OnGameEnter");
    interf::IBridge& bridge = Bridge("OnGameEnter");
    GuardVoid("On(GameEnter)", [&] { bridge.On("GameEnter"); });
}

bool Mgr::IsEmptyPackage() const {
    // The view makes == compare characters; two plain C strings would compare addresses.
    return std::string_view(_bridge->TypeName()) == "EmptyProxy";
}

// Native callbacks given out earlier capture just a position or a name and look it up again
// through Instance, so one that arrives after this finds no list and does nothing. With the lists
// gone, the next listener of a position or group registers with the bridge again.
void Mgr::Reset() {
    _bridge = std::make_unique<proxy::EmptyProxy>();
    chosen_ = false;
    kind_ = BridgeKind::Platform;
    runtime_ = nullptr;
    warnedEarly_.clear();
    _abCallbacks.clear();
    _ntpCallbacks.reset();
    _adCallbacks.clear();
}

interf::IBridge& Mgr::Bridge(const char* operation) {
    // The insert runs only before OnGameInit, and its second is true just for a new name. Two
    // early LoadAd calls thus give one warning: the first inserts "LoadAd", the second finds it
    // there. The reference returned is good until OnGameInit or Reset replaces the bridge.
    if (!chosen_ && warnedEarly_.insert(operation).second)
        Debug::LogWarning(fmt::format("SDK: {} called before OnGameInit, answered as EmptyProxy", operation));
    return *_bridge;
}

// Asks the bridge directly instead of through HadCache, which would add a debug line of its own
// inside the line being built.
std::string Mgr::HadCacheText(int position) {
    interf::IBridge& bridge = Bridge("HadCache");
    return BoolText(Guard("HadCache", false, [&] { return bridge.HadCache(position); }));
}

// adverts

void Mgr::On(std::string_view key) {
    DebugLine(fmt::format("--On-{}", key));
    interf::IBridge& bridge = Bridge("On");
    GuardVoid("On", [&] { bridge.On(key); });
}

void Mgr::LoadAd(int position) {
    DebugLine(fmt::format("--loadFullAd{}", position));
    interf::IBridge& bridge = Bridge("LoadAd");
    GuardVoid("LoadAd", [&] { bridge.LoadAd(position); });
}

bool Mgr::Load2ShowAd(int position, const interf::AdEvent* event, interf::Action completion) {
    // NeedLog is tested here although DebugLine tests it too, because the argument is built first:
    // without this test each show would cost an extra native HadCache call even with logging off.
    if (TestMgr::Instance().NeedLog()) DebugLine("--load2ShowFullAd--hadCache:" + HadCacheText(position));
    interf::IBridge& bridge = Bridge("Load2ShowAd");
    // The lambda captures by reference and may move completion out, since Guard runs it once,
    // before this method returns.
    return Guard("Load2ShowAd", false, [&] { return bridge.Load2ShowAd(position, event, std::move(completion)); });
}

void Mgr::LoadRewardAd(int position) {
    DebugLine(fmt::format("--LoadRewardAd{}", position));
    interf::IBridge& bridge = Bridge("LoadRewardAd");
    GuardVoid("LoadRewardAd", [&] { bridge.LoadRewardAd(position); });
}

void Mgr::Load2ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward, interf::Action failure) {
    if (TestMgr::Instance().NeedLog()) {
        // event may be null, so it is tested before ToString is called on it.
        DebugLine(event != nullptr ? "--Load2ShowRewsardAd--staticsBean==" + event->ToString()
                                   : std::string("--Load2ShowRewsardAd--staticsBean==null"));
        DebugLine("--Load2ShowRewsardAd--hadCache:" + HadCacheText(position));
    }
    interf::IBridge& bridge = Bridge("Load2ShowRewardAd");
    GuardVoid("Load2ShowRewardAd",
              [&] { bridge.Load2ShowRewardAd(position, event, std::move(reward), std::move(failure)); });
}

bool Mgr::ShowOpenAd(int position, const interf::AdEvent* event, interf::Action completion) {
    if (TestMgr::Instance().NeedLog()) DebugLine("--ShowOpenAd--hadCache:" + HadCacheText(position));
    interf::IBridge& bridge = Bridge("ShowOpenAd");
    return Guard("ShowOpenAd", false, [&] { return bridge.ShowOpenAd(position, event, std::move(completion)); });
}

bool Mgr::ShowAd(int position, const interf::AdEvent* event, interf::Action completion) {
    if (TestMgr::Instance().NeedLog()) DebugLine("--ShowFullAd--hadCache:" + HadCacheText(position));
    interf::IBridge& bridge = Bridge("ShowAd");
    return Guard("ShowAd", false, [&] { return bridge.ShowAd(position, event, std::move(completion)); });
}

bool Mgr::ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward, interf::Action failure) {
    if (TestMgr::Instance().NeedLog()) DebugLine("--ShowRewardAd--hadCache:" + HadCacheText(position));
    interf::IBridge& bridge = Bridge("ShowRewardAd");
    return Guard("ShowRewardAd", false,
                 [&] { return bridge.ShowRewardAd(position, event, std::move(reward), std::move(failure)); });
}

void Mgr::Load2ShowBanner(int position, const interf::AdEvent* event) {
    if (TestMgr::Instance().NeedLog()) DebugLine("--Load2ShowBanner--hadCache:" + HadCacheText(position));
    interf::IBridge& bridge = Bridge("Load2ShowBanner");
    GuardVoid("Load2ShowBanner", [&] { bridge.Load2ShowBanner(position, event); });
}

void Mgr::SetBannerVisible(bool visible) {
    DebugLine(fmt::format("--setBannerVisible,{}", BoolText(visible)));
    interf::IBridge& bridge = Bridge("SetBannerVisible");
    GuardVoid("SetBannerVisible", [&] { bridge.SetBannerVisible(visible); });
}

bool Mgr::HadCache(int position) {
    DebugLine(fmt::format("--HadCache,{}", position));
    interf::IBridge& bridge = Bridge("HadCache");
    return Guard("HadCache", false, [&] { return bridge.HadCache(position); });
}

void Mgr::AdPageShow(int position, const interf::AdEvent* event) {
    DebugLine(fmt::format("--AdPageShow,{},{}", position, utils::AdEvent::Text(event)));
    interf::IBridge& bridge = Bridge("AdPageShow");
    GuardVoid("AdPageShow", [&] { bridge.AdPageShow(position, event); });
}

void Mgr::AdPageClick(int position, const interf::AdEvent* event) {
    DebugLine(fmt::format("--AdPageClick,{},{}", position, utils::AdEvent::Text(event)));
    interf::IBridge& bridge = Bridge("AdPageClick");
    GuardVoid("AdPageClick", [&] { bridge.AdPageClick(position, event); });
}

// ad listeners

void Mgr::AddAdListener(int position, const interf::AdActionPtr& action) {
    if (!action) return;
    auto it = _adCallbacks.find(position);
    if (it == _adCallbacks.end()) {
        // The entry is made before the bridge is told and stays when its list empties, so the
        // bridge is asked once per position until Reset. The callback captures position by value
        // because it outlives this call.
        it = _adCallbacks.emplace(position, std::vector<interf::AdActionPtr>{}).first;
        interf::IBridge& bridge = Bridge("AddAdListener");
        GuardVoid("AddAdListener", [&] {
            bridge.AddAdListener(position,
                                 [position](interf::AdType type) { Mgr::Instance().PostAdListener(position, type); });
        });
    }
    // Runs after registration; std::map keeps the iterator valid even if the bridge call added
    // other positions meanwhile.
    AddOnce(it->second, action);
}

void Mgr::RemoveAdListener(int position, const interf::AdActionPtr& action) {
    const auto it = _adCallbacks.find(position);
    if (it != _adCallbacks.end()) RemoveItem(it->second, action);
}

void Mgr::PostAdListener(int position, interf::AdType type) {
    const auto it = _adCallbacks.find(position);
    if (it == _adCallbacks.end()) return;
    // The copied pointers also keep the actions alive during the loop. If A and B are registered
    // and A removes B, B still gets this event and misses the next; a listener added by A waits
    // for the next one.
    const std::vector<interf::AdActionPtr> listeners = it->second;  // a listener may remove itself
    for (const interf::AdActionPtr& listener : listeners)
        if (*listener) (*listener)(type);
}

// A/B groups

void Mgr::PostAbRequest(std::string_view name) {
    interf::IBridge& bridge = Bridge("PostAbRequest");
    GuardVoid("PostAbRequest", [&] { bridge.PostAbRequest(name); });
}

void Mgr::AddAbListener(const std::string& name, const interf::AbActionPtr& action) {
    DebugLine(fmt::format("--AddAbListener:{}", name));
    if (!action) return;
    auto it = _abCallbacks.find(name);
    if (it == _abCallbacks.end()) {
        it = _abCallbacks.emplace(name, std::vector<interf::AbActionPtr>{}).first;
        interf::IBridge& bridge = Bridge("AddAbListener");
        // name is copied into the callback, which can fire long after the caller's string is gone.
        GuardVoid("AddAbListener", [&] {
            bridge.AddAbListener(name, [name](bool isCache) { Mgr::Instance().PostAbListener(name, isCache); });
        });
    }
    AddOnce(it->second, action);
}

void Mgr::RemoveAbListener(const std::string& name, const interf::AbActionPtr& action) {
    DebugLine(fmt::format("--RemoveAbListener:{}", name));
    const auto it = _abCallbacks.find(name);
    if (it == _abCallbacks.end()) {
        Debug::LogWarning(fmt::format("SDK: no A/B listener registered for group '{}', nothing removed", name));
        return;
    }
    RemoveItem(it->second, action);
}

// Works on a copy like PostAdListener, so a listener may add or remove listeners of its own group
// while it runs.
void Mgr::PostAbListener(const std::string& name, bool isCache) {
    const auto it = _abCallbacks.find(name);
    if (it == _abCallbacks.end()) return;
    const std::vector<interf::AbActionPtr> listeners = it->second;
    for (const interf::AbActionPtr& listener : listeners)
        if (*listener) (*listener)(isCache);
}

void Mgr::PostAllAbListener(bool isCache) {
    // Names are copied first because a listener may change the map. Groups run in name order, and
    // a group added during the pass is not visited.
    std::vector<std::string> names;
    for (const auto& entry : _abCallbacks) names.push_back(entry.first);
    for (const std::string& name : names) PostAbListener(name, isCache);
}

// network time

void Mgr::AddNtpListener(const interf::ActionPtr& action) {
    DebugLine("--AddNtpListener:");
    if (!action) return;
    // A listener that comes after the time is known runs here and is not stored, so later
    // network-time callbacks do not reach it. A failing native answer counts as not known, and the
    // listener then waits in the list.
    if (HadInitNtpTime()) {
        if (*action) (*action)();
        return;
    }
    const bool first = !_ntpCallbacks.has_value();
    if (first) _ntpCallbacks.emplace();
    // Stored before the bridge is told, so a bridge that answers during registration already finds
    // this listener. The optional stays set when the list empties, which keeps registration to one
    // until Reset.
    AddOnce(*_ntpCallbacks, action);
    if (first) {
        interf::IBridge& bridge = Bridge("AddNtpListener");
        GuardVoid("AddNtpListener", [&] { bridge.AddNtpListener([] { Mgr::Instance().OnNtpTime(); }); });
    }
}

void Mgr::RemoveNtpListener(const interf::ActionPtr& action) {
    DebugLine("--RemoveNtpListener:");
    if (_ntpCallbacks) RemoveItem(*_ntpCallbacks, action);
}

void Mgr::OnNtpTime() {
    if (!_ntpCallbacks) return;
    const std::vector<interf::ActionPtr> waiting = *_ntpCallbacks;  // kept: the list is not cleared
    for (const interf::ActionPtr& action : waiting)
        if (*action) (*action)();
}

bool Mgr::HadInitNtpTime() {
    return Is("InitNtpTime");
}

// analytics, jumps, key/value answers

void Mgr::Track(std::int16_t src, std::string_view eventName, std::string_view expands) {
    DebugLine(fmt::format("--Track-eventName:{}--espands:{}", eventName, expands));
    // Recorded before the native call, so an event whose sending fails is still in SdkRecord. The
    // views are copied into strings because the record may outlive the caller's text.
    SdkRecord::Instance().AddTrack({src, std::string(eventName), std::string(expands)});
    interf::IBridge& bridge = Bridge("Track");
    GuardVoid("Track", [&] { bridge.Track(src, eventName, expands); });
}

void Mgr::Jump(std::string_view key, std::string_view url) {
    DebugLine(fmt::format("--Jump-{}--url:{}", key, url));
    interf::IBridge& bridge = Bridge("Jump");
    GuardVoid("Jump", [&] { bridge.Jump(key, url); });
}

bool Mgr::Is(std::string_view key) {
    interf::IBridge& bridge = Bridge("Is");
    // Asked before the debug line so that the line can show the answer. A failure gives false, the
    // same as a real no.
    const bool result = Guard("Is", false, [&] { return bridge.Is(key); });
    DebugLine(fmt::format("--Is-key:{}-{}", key, BoolText(result)));
    return result;
}

std::string Mgr::GetString(std::string_view key, std::string_view extra) {
    interf::IBridge& bridge = Bridge("GetString");
    std::string result = Guard("GetString", std::string(), [&] { return bridge.GetString(key, extra); });
    DebugLine(fmt::format("--getString-{},{}:{}", key, extra, result));
    return result;
}

int Mgr::GetInt(std::string_view key) {
    interf::IBridge& bridge = Bridge("GetInt");
    const int result = Guard("GetInt", 0, [&] { return bridge.GetInt(key); });
    DebugLine(fmt::format("--getInt-{}:{}", key, result));
    return result;
}

std::int64_t Mgr::GetLong(std::string_view key) {
    interf::IBridge& bridge = Bridge("GetLong");
    // The fallback is typed std::int64_t because Guard returns the fallback's type; a plain 0
    // would make it int and cut large answers.
    const std::int64_t result = Guard("GetLong", std::int64_t{0}, [&] { return bridge.GetLong(key); });
    DebugLine(fmt::format("--getLong-{}:{}", key, result));
    return result;
}

void Mgr::SetKeyVal(std::string_view key, std::string_view value) {
    DebugLine(fmt::format("--SetKeyVal-{}:{}", key, value));
    interf::IBridge& bridge = Bridge("SetKeyVal");
    GuardVoid("SetKeyVal", [&] { bridge.SetKeyVal(key, value); });
}

void Mgr::SetObject(std::string_view key, std::shared_ptr<engine::NativeObject> object) {
    interf::IBridge& bridge = Bridge("SetObject");
    GuardVoid("SetObject", [&] { bridge.SetObject(key, std::move(object)); });
}

// The action is moved to the bridge and no copy is kept here, unlike the ad, A/B and network-time
// listeners.
void Mgr::SetFissionListener(interf::ShareAction action) {
    interf::IBridge& bridge = Bridge("SetFissionListener");
    GuardVoid("SetFissionListener", [&] { bridge.SetFissionListener(std::move(action)); });
}

}  // namespace sdk::bridge

// Reset leaves a usable EmptyProxy behind, so calls made between this reset and the next
// OnGameInit still get default answers.
REGISTER_PROCESS_STATE("sdk::bridge::Mgr", engine::ResetStage::Services, [] { sdk::bridge::Mgr::Instance().Reset(); });
