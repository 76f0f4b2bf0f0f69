/*
 * Carries bridge operations to the native SDK object and brings its events back. On("GameInit")
 * has to succeed first, because it fetches the object that CallBridge needs. Operations that
 * expect events create a callback object, attach it to a native interface whose name comes from
 * AndroidClass, keep it in a member and pass its native handle along. Events come in on native
 * threads, are checked there, and are queued through Loom; the actions and Mgr's listeners then
 * run on the main thread.
 */
#include "sdk/bridge/proxy/AndroidProxy.h"

#include "engine/Debug.h"
#include "engine/INativeRuntime.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/TestMgr.h"
#include "sdk/utils/AdEvent.h"
#include "sdk/utils/Loom.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <sstream>
#include <thread>

#include <fmt/format.h>

using engine::NativeKind;
using engine::NativeValue;

namespace sdk::bridge::proxy {
namespace {

// A thread id has no direct conversion to text, only stream output, hence the string stream.
std::string ThreadText() {
    std::ostringstream out;
    out << std::this_thread::get_id();
    return out.str();
}

// Native threads must never see an exception of ours; a bad callback is logged and dropped.
template <typename F>
NativeValue Shielded(std::string_view method, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("SDK: native callback {} failed ({}), ignored", method, e.what()));
    }
    return {};
}

}  // namespace

// One per ad position: the native SDK reports every event of that position to it.
class AdAndroidCallbackImp : public std::enable_shared_from_this<AdAndroidCallbackImp> {
public:
    explicit AdAndroidCallbackImp(int position) : Position(position) {}

    // Separate from the constructor because weak_from_this works only once a shared_ptr owns the
    // object; earlier it would give an empty handle and events would be dropped. The handler holds
    // a weak handle since this object owns native: a strong one kept there would form a cycle and
    // the object would never be freed.
    void Attach(engine::INativeRuntime& runtime, const std::string& interfaceName) {
        std::weak_ptr<AdAndroidCallbackImp> weak = weak_from_this();
        native = runtime.Implement(interfaceName, [weak](std::string_view method, const engine::NativeArgs& args) {
            return Shielded(method, [&] {
                if (auto self = weak.lock()) self->OnNative(method, args);
            });
        });
    }

    // Replaces both actions without running the old ones, so a second show for the same position
    // discards what the first was still waiting for. isReward decides which event runs the main
    // action: the reward event when true, the close event when false.
    void Refresh(interf::Action action, interf::Action failAction, bool isReward) {
        Action = std::move(action);
        FailAction = std::move(failAction);
        IsReward = isReward;
    }

    const int Position;
    std::shared_ptr<engine::NativeObject> native;
    // main thread only
    interf::Action Action;
    interf::Action FailAction;
    bool IsReward = false;

private:
    // native thread: only store and queue
    void OnNative(std::string_view method, const engine::NativeArgs& args) {
        // The default stands for "OnAdShow"; the chain below maps the other four names, and an
        // unknown method returns before anything is logged, stored or queued.
        interf::AdType type = interf::AdType::AdShow;
        if (method == "OnRewarded")
            type = interf::AdType::AdReward;
        else if (method == "OnAdClosed")
            type = interf::AdType::AdClose;
        else if (method == "OnAdFail")
            type = interf::AdType::AdFail;
        else if (method == "OnAdClick")
            type = interf::AdType::AdClick;
        else if (method != "OnAdShow")
            return;
        // A call without arguments counts as position -1, so an object for an ordinary position
        // such as 3 drops it in the check below.
        const int position = args.empty() ? -1 : args[0].AsInt();
        if (TestMgr::Instance().NeedLog())
            engine::Debug::Log(fmt::format("SdkMgr:--{},{}--thread:{}", method, position, ThreadText()));
        // An object answers for its own position alone: the one for position 3 logs an event for
        // position 5 when logging is on, then ignores it.
        if (position != Position) return;
        _adType.store(static_cast<int>(type));
        std::weak_ptr<AdAndroidCallbackImp> weak = weak_from_this();
        // The type travels inside the queued task instead of being read back from _adType. If
        // "OnRewarded" and "OnAdClosed" arrive before the main thread gets to run, the two tasks
        // still see their own types.
        utils::Loom::QueueOnMainThread([weak, type] {
            if (auto self = weak.lock()) self->OnMain(type);
        });
    }

    // Each action runs at most once: they are taken out before they run, so an action that asks for the next
    // advert keeps the actions it installs.
    void OnMain(interf::AdType type) {
        // Show and click leave the actions in place; reward, close and fail use up both. For a
        // reward ad, "OnRewarded" runs the reward action, and the "OnAdClosed" after it finds
        // nothing left to run. If that ad closes with no reward event, both actions are dropped
        // and neither runs, as closing does not count as failure.
        interf::Action action;
        interf::Action failAction;
        if (type == interf::AdType::AdReward || type == interf::AdType::AdClose || type == interf::AdType::AdFail) {
            action = std::move(Action);
            failAction = std::move(FailAction);
            // A moved-from std::function has an unspecified state, so both are emptied explicitly;
            // otherwise a later event might run an old action again.
            Action = nullptr;
            FailAction = nullptr;
        }
        if (type == interf::AdType::AdReward && IsReward && action) action();
        if (type == interf::AdType::AdClose && !IsReward && action) action();
        if (type == interf::AdType::AdFail && failAction) failAction();
        // Posted for all five types, whether or not an action ran, and after the action, so
        // listeners see the state it left behind.
        Mgr::Instance().PostAdListener(Position, type);
    }

    std::atomic<int> _adType{0};  // the last event, written by native threads
};

// One per A/B group; a new registration for the group replaces the old object.
class AbAndroidCallbackImp : public std::enable_shared_from_this<AbAndroidCallbackImp> {
public:
    explicit AbAndroidCallbackImp(std::string name) : _abName(std::move(name)) {}

    // The weak handle has a second use here: once a newer registration replaces this object in the
    // proxy's map, lock() fails and late events to the old one are ignored.
    void Attach(engine::INativeRuntime& runtime, const std::string& interfaceName) {
        std::weak_ptr<AbAndroidCallbackImp> weak = weak_from_this();
        native = runtime.Implement(interfaceName, [weak](std::string_view method, const engine::NativeArgs& args) {
            return Shielded(method, [&] {
                auto self = weak.lock();
                // A result needs both the group name and the cache flag; shorter argument lists
                // are dropped, extra arguments are tolerated.
                if (!self || method != "OnAbSuccess" || args.size() < 2) return;
                self->OnAbSuccess(args[0].AsString(), args[1].AsBool());
            });
        });
    }

    const std::string _abName;
    std::shared_ptr<engine::NativeObject> native;

private:
    void OnAbSuccess(const std::string& name, bool isCache) {
        _isCache.store(isCache);
        if (name != _abName) return;
        // The task captures the name and flag by value and not this object, so a result already
        // queued still reaches Mgr's listeners when the group is registered anew in the meantime.
        utils::Loom::QueueOnMainThread([name, isCache] { Mgr::Instance().PostAbListener(name, isCache); });
    }

    std::atomic<bool> _isCache{false};
};

// Holds one network time listener. Unlike the ad actions, its action is not taken out before it
// runs, so it runs again whenever "OnNtpGet" is reported.
class NtpAndroidCallbackImp : public std::enable_shared_from_this<NtpAndroidCallbackImp> {
public:
    explicit NtpAndroidCallbackImp(interf::Action action) : _action(std::move(action)) {}

    void Attach(engine::INativeRuntime& runtime, const std::string& interfaceName) {
        std::weak_ptr<NtpAndroidCallbackImp> weak = weak_from_this();
        native = runtime.Implement(interfaceName, [weak](std::string_view method, const engine::NativeArgs&) {
            return Shielded(method, [&] {
                if (method != "OnNtpGet") return;
                // The handle is locked inside the task, not on the native thread, so an object
                // freed while the task waits in the queue is simply skipped.
                utils::Loom::QueueOnMainThread([weak] {
                    if (auto self = weak.lock(); self && self->_action) self->_action();
                });
            });
        });
    }

    std::shared_ptr<engine::NativeObject> native;

private:
    const interf::Action _action;  // read on the main thread only
};

// Turns three separate native share calls into one ShareAction call that takes all values. A
// native call brings just its own part, so the rest is filled in from the latest values seen
// before.
class ShareAndroidCallbackImpl : public std::enable_shared_from_this<ShareAndroidCallbackImpl> {
public:
    explicit ShareAndroidCallbackImpl(interf::ShareAction action) : _shareAction(std::move(action)) {}

    void Attach(engine::INativeRuntime& runtime, const std::string& interfaceName) {
        std::weak_ptr<ShareAndroidCallbackImpl> weak = weak_from_this();
        native = runtime.Implement(interfaceName, [weak](std::string_view method, const engine::NativeArgs& args) {
            return Shielded(method, [&] {
                if (auto self = weak.lock()) self->OnNative(method, args);
            });
        });
    }

    std::shared_ptr<engine::NativeObject> native;

private:
    struct Values {
        int rewardType = 0;
        double rewardVal = 0.0;
        int animType = 0;
        bool fissionSwitchOpen = false;
        bool crossSwitchOpen = false;
        double withdrawBalance = 0.0;
    };

    void OnNative(std::string_view method, const engine::NativeArgs& args) {
        // The reward branch relies on this default; the other two branches set their own type.
        interf::ShareType type = interf::ShareType::RewardAnim;
        Values values;
        {
            // Native calls may come from several threads, so updating last_ and copying it happen
            // under one lock; the copy is then a consistent set.
            std::lock_guard lock(lock_);
            if (method == "ShowFissionRewardAnimation" && args.size() >= 2) {
                last_.rewardType = args[0].AsInt();
                last_.rewardVal = args[1].AsDouble();
            } else if (method == "ShowIconAnimation" && !args.empty()) {
                type = interf::ShareType::IconAnim;
                last_.animType = args[0].AsInt();
            } else if (method == "OnFissionSwitchStateChange" && args.size() >= 3) {
                type = interf::ShareType::StateChage;
                last_.fissionSwitchOpen = args[0].AsBool();
                last_.crossSwitchOpen = args[1].AsBool();
                last_.withdrawBalance = args[2].AsDouble();
            } else {
                return;
            }
            // Example: "OnFissionSwitchStateChange" with true, false, 10.0 and then
            // "ShowFissionRewardAnimation" with 2, 0.5 delivers a RewardAnim event with rewardType
            // 2, rewardVal 0.5, animType 0, switches true and false, and balance 10.0.
            values = last_;
        }
        std::weak_ptr<ShareAndroidCallbackImpl> weak = weak_from_this();
        // Sent as a copy taken under the lock, so a later native call cannot change the values of
        // an event that is still queued, and the main thread needs no lock.
        utils::Loom::QueueOnMainThread([weak, type, values] {
            auto self = weak.lock();
            if (!self || !self->_shareAction) return;
            self->_shareAction(type, values.rewardType, values.rewardVal, values.animType, values.fissionSwitchOpen,
                               values.crossSwitchOpen, values.withdrawBalance);
        });
    }

    const interf::ShareAction _shareAction;
    std::mutex lock_;
    Values last_;  // guarded by lock_
};

// Stores references and makes no native call; class names are read on the first lookup, the bridge
// object on "GameInit".
AndroidProxy::AndroidProxy(engine::INativeRuntime& runtime) : runtime_(runtime), androidClass_(runtime) {}

// The callback objects are owned by the members, so they go with the proxy; native events that
// arrive later find an expired weak handle and do nothing.
AndroidProxy::~AndroidProxy() = default;

// Shared path of the native calls. Before a successful On("GameInit") there is no object to call,
// and it throws instead of passing a null object to the runtime. The method text and the order of
// the arguments must match the native side.
NativeValue AndroidProxy::CallBridge(std::string_view method, NativeKind returns,
                                     const std::vector<NativeValue>& args) {
    if (!_androidJavaObject) throw engine::NativeError(fmt::format("no native bridge object for {}", method));
    return runtime_.Call(_androidJavaObject, method, returns, args);
}

std::shared_ptr<AdAndroidCallbackImp> AndroidProxy::AdCallback(int position) {
    auto& slot = _adCallbacks[position];
    if (!slot) {
        auto callback = std::make_shared<AdAndroidCallbackImp>(position);
        callback->Attach(runtime_, androidClass_.Get("iad"));
        // Filled only after Attach has succeeded. If the class lookup or Attach throws, the slot
        // stays null and the next call for this position tries again, instead of handing out an
        // object with no native part.
        slot = std::move(callback);
    }
    return slot;
}

void AndroidProxy::On(std::string_view key) {
    if (key == "GameInit") {
        const engine::NativeRef cls = runtime_.FindClass(androidClass_.Get("bridge"));
        engine::NativeRef bridge = runtime_.GetStaticField(cls, "sInstance").AsObject();
        if (!bridge) throw engine::NativeError("the native bridge has no sInstance");
        // Assigned before the call below, because CallBridge uses it, and after the null check, so
        // a failed lookup keeps any earlier object.
        _androidJavaObject = std::move(bridge);
        CallBridge("On", NativeKind::Void, {NativeValue::String("GameInit")});
    } else if (key == "GameEnter") {
        CallBridge("On", NativeKind::Void, {NativeValue::String("GameEnter")});
    }
}

void AndroidProxy::LoadAd(int position) {
    CallBridge("LoadAd", NativeKind::Void, {NativeValue::Int(position)});
}

// Common path for ads whose completion runs on close. No failure action is installed, so a fail
// event uses up the completion without running it. The native show call is made even when nothing
// is loaded, and its answer is returned as it comes.
bool AndroidProxy::ShowCached(const char* method, int position, const interf::AdEvent* event,
                              interf::Action completion) {
    auto callback = AdCallback(position);
    // Without a loaded ad the native side never closes one, so the completion would wait forever: drop it.
    const bool loaded = HadCache(position);
    // Installed before the native call, so events raised by that call find the new actions. With
    // no ad loaded for position 4, say, an empty action goes in, which also clears one left from
    // an earlier show.
    callback->Refresh(loaded ? std::move(completion) : interf::Action(), nullptr, false);
    return CallBridge(method, NativeKind::Bool,
                      {NativeValue::Int(position), NativeValue::String(utils::AdEvent::Text(event)),
                       NativeValue::Object(callback->native)})
        .AsBool();
}

// Common path for reward ads. It does not ask HadCache first, unlike ShowCached: both actions are
// installed whatever is loaded, and the native events decide which one runs.
bool AndroidProxy::ShowReward(const char* method, NativeKind returns, int position, const interf::AdEvent* event,
                              interf::Action reward, interf::Action failure) {
    auto callback = AdCallback(position);
    callback->Refresh(std::move(reward), std::move(failure), true);
    const NativeValue result = CallBridge(method, returns,
                                          {NativeValue::Int(position), NativeValue::String(utils::AdEvent::Text(event)),
                                           NativeValue::Object(callback->native)});
    // The kind is tested first so that AsBool is not called on a void result. Load2ShowRewardAd
    // asks for Void, always gets false here and ignores it.
    return returns == NativeKind::Bool && result.AsBool();
}

bool AndroidProxy::Load2ShowAd(int position, const interf::AdEvent* event, interf::Action completion) {
    return ShowCached("Load2ShowAd", position, event, std::move(completion));
}

void AndroidProxy::LoadRewardAd(int position) {
    CallBridge("LoadRewardAd", NativeKind::Void, {NativeValue::Int(position)});
}

void AndroidProxy::Load2ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                                     interf::Action failure) {
    ShowReward("Load2ShowRewardAd", NativeKind::Void, position, event, std::move(reward), std::move(failure));
}

bool AndroidProxy::ShowOpenAd(int position, const interf::AdEvent* event, interf::Action completion) {
    return ShowCached("ShowOpenAd", position, event, std::move(completion));
}

bool AndroidProxy::ShowAd(int position, const interf::AdEvent* event, interf::Action completion) {
    return ShowCached("ShowAd", position, event, std::move(completion));
}

bool AndroidProxy::ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                                interf::Action failure) {
    return ShowReward("ShowRewardAd", NativeKind::Bool, position, event, std::move(reward), std::move(failure));
}

void AndroidProxy::Load2ShowBanner(int position, const interf::AdEvent* event) {
    CallBridge("Load2ShowBanner", NativeKind::Void,
               {NativeValue::Int(position), NativeValue::String(utils::AdEvent::Text(event))});
}

void AndroidProxy::SetBannerVisible(bool visible) {
    CallBridge("SetBannerVisible", NativeKind::Void, {NativeValue::Bool(visible)});
}

bool AndroidProxy::HadCache(int position) {
    return CallBridge("HadCache", NativeKind::Bool, {NativeValue::Int(position)}).AsBool();
}

void AndroidProxy::AdPageShow(int position, const interf::AdEvent* event) {
    CallBridge("AdPageShow", NativeKind::Void,
               {NativeValue::Int(position), NativeValue::String(utils::AdEvent::Text(event))});
}

void AndroidProxy::AdPageClick(int position, const interf::AdEvent* event) {
    CallBridge("AdPageClick", NativeKind::Void,
               {NativeValue::Int(position), NativeValue::String(utils::AdEvent::Text(event))});
}

void AndroidProxy::AddAdListener(int position, interf::AdAction) {
    // The position's callback object already posts every event to Mgr's listeners.
    auto callback = AdCallback(position);
    // Passes the same native handle that the show calls use for this position, so registering a
    // listener leaves actions already installed by a show untouched.
    CallBridge("AddAdListener", NativeKind::Void, {NativeValue::Int(position), NativeValue::Object(callback->native)});
}

void AndroidProxy::PostAbRequest(std::string_view name) {
    CallBridge("PostAbRequest", NativeKind::Void, {NativeValue::String(std::string(name))});
}

void AndroidProxy::AddAbListener(std::string_view name, interf::AbAction) {
    auto callback = std::make_shared<AbAndroidCallbackImp>(std::string(name));
    callback->Attach(runtime_, androidClass_.Get("iab"));
    // The map keeps the object alive, as its native handler holds just a weak handle. It is stored
    // before the native call, so a result that arrives during registration finds it.
    abCallbacks_[std::string(name)] = callback;
    CallBridge("AddAbListener", NativeKind::Void,
               {NativeValue::String(std::string(name)), NativeValue::Object(callback->native)});
}

void AndroidProxy::RemoveAbListener(std::string_view name) {
    const auto it = abCallbacks_.find(name);
    // A group with no registration here still reaches the native side, with a null object in place
    // of the callback.
    engine::NativeRef native = it == abCallbacks_.end() ? nullptr : it->second->native;
    CallBridge("RemoveAbListener", NativeKind::Void,
               {NativeValue::String(std::string(name)), NativeValue::Object(std::move(native))});
}

void AndroidProxy::AddNtpListener(interf::Action action) {
    auto callback = std::make_shared<NtpAndroidCallbackImp>(std::move(action));
    callback->Attach(runtime_, androidClass_.Get("intp"));
    // Kept in a list, not a single slot: a new listener does not replace earlier ones, and without
    // this owner the callback would expire when the method returns.
    ntpCallbacks_.push_back(callback);
    CallBridge("AddNtpListener", NativeKind::Void, {NativeValue::Object(callback->native)});
}

void AndroidProxy::Track(int src, std::string_view eventName, std::string_view expands) {
    CallBridge("Track", NativeKind::Void,
               {NativeValue::Int(src), NativeValue::String(std::string(eventName)),
                NativeValue::String(std::string(expands))});
}

void AndroidProxy::Jump(std::string_view key, std::string_view url) {
    CallBridge("Jump", NativeKind::Void,
               {NativeValue::String(std::string(key)), NativeValue::String(std::string(url))});
}

bool AndroidProxy::Is(std::string_view key) {
    return CallBridge("Is", NativeKind::Bool, {NativeValue::String(std::string(key))}).AsBool();
}

std::string AndroidProxy::GetString(std::string_view key, std::string_view extra) {
    // The names getString, getInt and getLong begin in lower case, unlike the other native calls;
    // the text is used for the call as it stands, so the spelling must stay.
    const NativeValue result =
        CallBridge("getString", NativeKind::String,
                   {NativeValue::String(std::string(key)), NativeValue::String(std::string(extra))});
    // The native side answers null for keys it does not know.
    if (result.Kind() == NativeKind::Void || (result.Kind() == NativeKind::Object && !result.AsObject())) return {};
    return result.AsString();
}

int AndroidProxy::GetInt(std::string_view key) {
    return CallBridge("getInt", NativeKind::Int, {NativeValue::String(std::string(key))}).AsInt();
}

std::int64_t AndroidProxy::GetLong(std::string_view key) {
    return CallBridge("getLong", NativeKind::Long, {NativeValue::String(std::string(key))}).AsLong();
}

void AndroidProxy::SetKeyVal(std::string_view key, std::string_view value) {
    CallBridge("SetKeyVal", NativeKind::Void,
               {NativeValue::String(std::string(key)), NativeValue::String(std::string(value))});
}

void AndroidProxy::SetObject(std::string_view key, std::shared_ptr<engine::NativeObject> object) {
    CallBridge("SetObject", NativeKind::Void, {NativeValue::String(std::string(key)), NativeValue::Object(object)});
}

void AndroidProxy::SetFissionListener(interf::ShareAction action) {
    // Sharing is optional on the native side: without its class, or on any failure, there is simply no sharing.
    try {
        const std::string shareClass = androidClass_.Get("ishare");
        // An empty name means the activity lists no share class; returning here avoids an Attach
        // with no interface to implement.
        if (shareClass.empty()) return;
        auto callback = std::make_shared<ShareAndroidCallbackImpl>(std::move(action));
        callback->Attach(runtime_, shareClass);
        // One slot, so a new share listener replaces the previous one, whose later events are then
        // dropped. The handle is sent through the native "SetObject" under the key
        // "SetFissionListener", not through a method of its own.
        shareCallback_ = callback;
        CallBridge("SetObject", NativeKind::Void,
                   {NativeValue::String("SetFissionListener"), NativeValue::Object(callback->native)});
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(fmt::format("SDK: share listener not set ({}), sharing stays off", e.what()));
    }
}

}  // namespace sdk::bridge::proxy
