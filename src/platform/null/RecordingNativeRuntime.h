#pragma once
// A stand-in for the phone's native runtime with a native SDK inside: it knows the player class with its
// current activity, the bridge class with its "sInstance" object and the callback interfaces; it records every
// call made on the bridge object and answers from a table. Tests (and "--proxy recording" runs) deliver
// native callbacks through it, optionally from other threads as the real SDK does. Thread-safe.

#include "engine/INativeRuntime.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class RecordingNativeRuntime final : public INativeRuntime {
public:
    struct CallRecord {
        std::string method;
        NativeKind returns = NativeKind::Void;
        NativeArgs args;
    };

    static constexpr const char* kPlayerClass = "tintmaze.engine.GamePlayer";
    static constexpr const char* kBridgeClass = "tintmaze.sdk.Bridge";
    static constexpr const char* kAdInterface = "tintmaze.sdk.IAdCallback";
    static constexpr const char* kAbInterface = "tintmaze.sdk.IAbCallback";
    static constexpr const char* kNtpInterface = "tintmaze.sdk.INtpCallback";
    static constexpr const char* kShareInterface = "tintmaze.sdk.IShareCallback";

    RecordingNativeRuntime();
    ~RecordingNativeRuntime() override;  // joins the threads that deliver callbacks

    // INativeRuntime
    [[nodiscard]] NativeRef FindClass(std::string_view className) override;
    [[nodiscard]] NativeValue GetStaticField(const NativeRef& cls, std::string_view field) override;
    NativeValue Call(const NativeRef& target, std::string_view method, NativeKind returns,
                     const NativeArgs& args) override;
    [[nodiscard]] NativeRef Implement(std::string_view interfaceName, NativeHandler handler) override;

    // answers of the bridge object
    void SetAnswer(std::string_view method, NativeValue value);                                // any arguments
    void SetAnswerFor(std::string_view method, std::string_view firstArg, NativeValue value);  // first arg as text
    void FailOn(std::string_view method);    // calls of method throw NativeError
    void SetActivityText(std::string text);  // what the activity's "toString" answers
    void SetBridgeMissing(bool missing);     // FindClass of the bridge class throws
    void SetAutoCallbacks(bool on);          // shows report their events from a worker thread

    // records
    [[nodiscard]] std::vector<CallRecord> Calls() const;  // bridge object calls, in order
    [[nodiscard]] std::vector<CallRecord> CallsTo(std::string_view method) const;
    void ClearCalls();

    // callbacks, as the native SDK would make them
    [[nodiscard]] std::vector<NativeRef> Implemented(std::string_view interfaceName) const;
    [[nodiscard]] std::string InterfaceOf(const NativeRef& callbackObject) const;  // "" for other objects
    NativeValue Invoke(const NativeRef& callbackObject, std::string_view method, const NativeArgs& args);
    void InvokeOnThread(const NativeRef& callbackObject, std::string method, NativeArgs args);  // returns at once
    void JoinThreads();  // waits for every InvokeOnThread delivery

private:
    class FakeObject;
    class FakeCallback;

    [[nodiscard]] NativeValue Answer(std::string_view method, NativeKind returns, const NativeArgs& args) const;
    void DeliverAutoEvents(std::string_view method, const NativeArgs& args, const NativeValue& result);

    mutable std::mutex lock_;
    std::shared_ptr<FakeObject> player_;
    std::shared_ptr<FakeObject> activity_;
    std::shared_ptr<FakeObject> bridgeClass_;
    std::shared_ptr<FakeObject> bridge_;
    std::string activityText_;
    bool bridgeMissing_ = false;
    bool autoCallbacks_ = false;
    std::map<std::string, NativeValue, std::less<>> answers_;
    std::vector<std::string> failing_;
    std::vector<CallRecord> calls_;
    std::vector<std::shared_ptr<FakeCallback>> callbacks_;
    std::vector<std::thread> threads_;
};

}  // namespace engine
