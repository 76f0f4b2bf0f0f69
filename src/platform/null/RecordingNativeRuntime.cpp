#include "platform/null/RecordingNativeRuntime.h"

#include "engine/AdvertOutcome.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

namespace engine {

class RecordingNativeRuntime::FakeObject final : public NativeObject {
public:
    explicit FakeObject(std::string label) : label(std::move(label)) {}
    const std::string label;
};

class RecordingNativeRuntime::FakeCallback final : public NativeObject {
public:
    FakeCallback(std::string interfaceName, NativeHandler handler)
        : interfaceName(std::move(interfaceName)), handler(std::move(handler)) {}
    const std::string interfaceName;
    const NativeHandler handler;
};

namespace {

std::string ArgText(const NativeValue& value) {
    switch (value.Kind()) {
        case NativeKind::String:
            return value.AsString();
        case NativeKind::Int:
            return fmt::format("{}", value.AsInt());
        case NativeKind::Long:
            return fmt::format("{}", value.AsLong());
        case NativeKind::Bool:
            return value.AsBool() ? "true" : "false";
        default:
            return value.Describe();
    }
}

bool IsShow(std::string_view method) {
    return method == "Load2ShowAd" || method == "ShowAd" || method == "ShowOpenAd";
}
// A rewarded show ends as engine::AdvertOutcome says: watched, closed before the reward, or failed.
std::vector<std::string> RewardEvents(AdvertAnswer answer) {
    switch (answer) {
        case AdvertAnswer::Closed: return {"OnAdShow", "OnAdClosed"};
        case AdvertAnswer::Failed: return {"OnAdFail"};
        case AdvertAnswer::Hold:
            return {"OnAdShow"};
        case AdvertAnswer::Reward: break;
    }
    return {"OnAdShow", "OnRewarded", "OnAdClosed"};
}

bool IsRewardShow(std::string_view method) {
    return method == "Load2ShowRewardAd" || method == "ShowRewardAd";
}

}  // namespace

RecordingNativeRuntime::RecordingNativeRuntime()
    : player_(std::make_shared<FakeObject>(kPlayerClass)),
      activity_(std::make_shared<FakeObject>("activity")),
      bridgeClass_(std::make_shared<FakeObject>(kBridgeClass)),
      bridge_(std::make_shared<FakeObject>("bridge")),
      activityText_(fmt::format(R"({{"bridge":"{}","iad":"{}","iab":"{}","intp":"{}","ishare":"{}"}})", kBridgeClass,
                                kAdInterface, kAbInterface, kNtpInterface, kShareInterface)) {}

RecordingNativeRuntime::~RecordingNativeRuntime() {
    // A held advert answer would call back into this runtime after it is gone.
    AdvertOutcome::DropHeld();
    JoinThreads();
}

NativeRef RecordingNativeRuntime::FindClass(std::string_view className) {
    std::lock_guard lock(lock_);
    if (className == kPlayerClass) return player_;
    if (className == kBridgeClass && !bridgeMissing_) return bridgeClass_;
    throw NativeError(fmt::format("ClassNotFoundException: {}", className));
}

NativeValue RecordingNativeRuntime::GetStaticField(const NativeRef& cls, std::string_view field) {
    std::lock_guard lock(lock_);
    if (cls == player_ && field == "currentActivity") return NativeValue::Object(activity_);
    if (cls == bridgeClass_ && field == "sInstance") return NativeValue::Object(bridge_);
    throw NativeError(fmt::format("NoSuchFieldError: {}", field));
}

NativeValue RecordingNativeRuntime::Call(const NativeRef& target, std::string_view method, NativeKind returns,
                                         const NativeArgs& args) {
    NativeValue result;
    {
        std::lock_guard lock(lock_);
        if (target == activity_ && method == "toString") return NativeValue::String(activityText_);
        if (target != bridge_) throw NativeError(fmt::format("NoSuchMethodError: {} on an unknown object", method));
        calls_.push_back({std::string(method), returns, args});
        if (std::find(failing_.begin(), failing_.end(), method) != failing_.end())
            throw NativeError(fmt::format("native {} failed", method));
        result = Answer(method, returns, args);
    }
    DeliverAutoEvents(method, args, result);
    return result;
}

NativeRef RecordingNativeRuntime::Implement(std::string_view interfaceName, NativeHandler handler) {
    if (interfaceName.empty()) throw NativeError("no interface name to implement");
    auto callback = std::make_shared<FakeCallback>(std::string(interfaceName), std::move(handler));
    std::lock_guard lock(lock_);
    callbacks_.push_back(callback);
    return callback;
}

NativeValue RecordingNativeRuntime::Answer(std::string_view method, NativeKind returns, const NativeArgs& args) const {
    const std::string first = args.empty() ? std::string() : ArgText(args[0]);
    if (const auto it = answers_.find(fmt::format("{}({})", method, first)); it != answers_.end()) return it->second;
    if (const auto it = answers_.find(method); it != answers_.end()) return it->second;
    switch (returns) {
        case NativeKind::Bool:
            if (method == "Is")
                return NativeValue::Bool(first == "LoadingReady" || first == "NetworkOk" || first == "InitNtpTime" ||
                                         first == "AllowGameFun");
            return NativeValue::Bool(true);
        case NativeKind::Int:
            return NativeValue::Int(0);
        case NativeKind::Long: {
            if (first != "CurrentNtpTime") return NativeValue::Long(0);
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            return NativeValue::Long(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        }
        case NativeKind::String:
            if (first == "TestConfig") return NativeValue::String(R"({"log":true})");
            if (first == "SysLanguageCode") return NativeValue::String("en");
            if (first == "AbContent")
                return NativeValue::String(R"({"fun_rate_switch":1,"lucky_gold_switch":1,"audit_mode_switch":0})");
            return {};  // the native null
        default:
            return {};
    }
}

void RecordingNativeRuntime::DeliverAutoEvents(std::string_view method, const NativeArgs& args,
                                               const NativeValue& result) {
    {
        std::lock_guard lock(lock_);
        if (!autoCallbacks_) return;
    }
    std::vector<std::string> events;
    NativeRef callback;
    NativeArgs eventArgs;
    if ((IsShow(method) || IsRewardShow(method)) && args.size() >= 3) {
        if (IsShow(method) && !(result.Kind() == NativeKind::Bool && result.AsBool())) return;
        const AdvertAnswer answer = IsShow(method) ? AdvertAnswer::Reward : AdvertOutcome::TakeNext();
        events = IsShow(method) ? std::vector<std::string>{"OnAdShow", "OnAdClosed"} : RewardEvents(answer);
        callback = args[2].AsObject();
        eventArgs = {args[0]};
        if (answer == AdvertAnswer::Hold) {
            // The rest of the events come when the held answer is released, from a thread as native ones do.
            NativeArgs heldArgs = eventArgs;
            AdvertOutcome::Hold([this, callback, heldArgs](AdvertAnswer released) {
                std::vector<std::string> rest = RewardEvents(released);
                if (!rest.empty() && rest.front() == "OnAdShow") rest.erase(rest.begin());
                std::thread worker([this, callback, rest, heldArgs] {
                    for (const std::string& event : rest) Invoke(callback, event, heldArgs);
                });
                std::lock_guard lock(lock_);
                threads_.push_back(std::move(worker));
            });
        }
    } else if (method == "AddAbListener" && args.size() >= 2) {
        events = {"OnAbSuccess"};
        callback = args[1].AsObject();
        eventArgs = {args[0], NativeValue::Bool(false)};
    } else if (method == "AddNtpListener" && !args.empty()) {
        events = {"OnNtpGet"};
        callback = args[0].AsObject();
    }
    if (!callback) return;
    std::thread worker([this, callback, events, eventArgs] {
        for (const std::string& event : events) Invoke(callback, event, eventArgs);
    });
    std::lock_guard lock(lock_);
    threads_.push_back(std::move(worker));
}

void RecordingNativeRuntime::SetAnswer(std::string_view method, NativeValue value) {
    std::lock_guard lock(lock_);
    answers_[std::string(method)] = std::move(value);
}

void RecordingNativeRuntime::SetAnswerFor(std::string_view method, std::string_view firstArg, NativeValue value) {
    std::lock_guard lock(lock_);
    answers_[fmt::format("{}({})", method, firstArg)] = std::move(value);
}

void RecordingNativeRuntime::FailOn(std::string_view method) {
    std::lock_guard lock(lock_);
    failing_.emplace_back(method);
}

void RecordingNativeRuntime::SetActivityText(std::string text) {
    std::lock_guard lock(lock_);
    activityText_ = std::move(text);
}

void RecordingNativeRuntime::SetBridgeMissing(bool missing) {
    std::lock_guard lock(lock_);
    bridgeMissing_ = missing;
}

void RecordingNativeRuntime::SetAutoCallbacks(bool on) {
    std::lock_guard lock(lock_);
    autoCallbacks_ = on;
}

std::vector<RecordingNativeRuntime::CallRecord> RecordingNativeRuntime::Calls() const {
    std::lock_guard lock(lock_);
    return calls_;
}

std::vector<RecordingNativeRuntime::CallRecord> RecordingNativeRuntime::CallsTo(std::string_view method) const {
    std::lock_guard lock(lock_);
    std::vector<CallRecord> found;
    for (const CallRecord& call : calls_)
        if (call.method == method) found.push_back(call);
    return found;
}

void RecordingNativeRuntime::ClearCalls() {
    std::lock_guard lock(lock_);
    calls_.clear();
}

std::vector<NativeRef> RecordingNativeRuntime::Implemented(std::string_view interfaceName) const {
    std::lock_guard lock(lock_);
    std::vector<NativeRef> found;
    for (const auto& callback : callbacks_)
        if (callback->interfaceName == interfaceName) found.push_back(callback);
    return found;
}

std::string RecordingNativeRuntime::InterfaceOf(const NativeRef& callbackObject) const {
    const auto* callback = dynamic_cast<const FakeCallback*>(callbackObject.get());
    return callback == nullptr ? std::string() : callback->interfaceName;
}

NativeValue RecordingNativeRuntime::Invoke(const NativeRef& callbackObject, std::string_view method,
                                           const NativeArgs& args) {
    const auto* callback = dynamic_cast<const FakeCallback*>(callbackObject.get());
    if (callback == nullptr || !callback->handler) throw NativeError("not a callback object");
    return callback->handler(method, args);
}

void RecordingNativeRuntime::InvokeOnThread(const NativeRef& callbackObject, std::string method, NativeArgs args) {
    std::thread worker([this, callbackObject, method = std::move(method), args = std::move(args)] {
        Invoke(callbackObject, method, args);
    });
    std::lock_guard lock(lock_);
    threads_.push_back(std::move(worker));
}

void RecordingNativeRuntime::JoinThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(lock_);
        threads.swap(threads_);
    }
    for (std::thread& thread : threads)
        if (thread.joinable()) thread.join();
}

}  // namespace engine
