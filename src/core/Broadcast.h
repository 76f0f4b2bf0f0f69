#pragma once
// The framework's global publish/subscribe bus: callbacks of 0..5 arguments registered under an event name.
// Each name carries one callback signature, fixed by its first listener; mismatches throw BroadcastException
// with the bus's fixed messages (the only exceptions the game lets reach its caller). Main thread only.
//   CallBack<Args...>   a callable with an identity: same target + same method compare equal
//   AddListener         append (duplicates allowed); throws on a signature mismatch
//   RemoveListener      remove the last occurrence; throws when the name is unknown or the signature differs
//   SendEnevt           call every listener registered when the send began, in order; unknown name: no-op

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace GF {

class BroadcastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace broadcast_detail {
[[nodiscard]] std::string TypeName(const std::type_info& type);  // readable full name ("int", "std::string")
[[nodiscard]] uint64_t NextCallableId();                         // identity of a wrapped lambda
template <class... Args>
[[nodiscard]] std::string SignatureName() {
    std::string name = "GF::CallBack<";
    bool first = true;
    ((name += (first ? "" : ", "), name += TypeName(typeid(Args)), first = false), ...);
    return name + ">";
}
// Lets SendEnevt("e", "text") reach listeners of std::string.
template <class T>
using EventArg = std::conditional_t<std::is_convertible_v<T, const char*>, std::string, std::decay_t<T>>;
}  // namespace broadcast_detail

// A callback with an identity, so RemoveListener can find "the same" callback again.
template <class... Args>
class CallBack {
public:
    CallBack() = default;
    CallBack(void (*function)(Args...)) : call_(function), method_(BytesOf(function)) {}  // identity: the function
    template <class C>
    CallBack(C* target, void (C::*method)(Args...))  // identity: target + method
        : call_([target, method](Args... args) { (target->*method)(args...); }),
          target_(target),
          method_(BytesOf(method)) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, CallBack> && std::is_invocable_v<F&, Args...>)
        CallBack(F callable)  // identity: this object and its copies
        : call_(std::move(callable)), method_(BytesOf(broadcast_detail::NextCallableId())) {}

    void operator()(Args... args) const { call_(args...); }
    [[nodiscard]] bool operator==(const CallBack& o) const { return target_ == o.target_ && method_ == o.method_; }

private:
    template <class P>
    static std::string BytesOf(const P& p) {
        std::string bytes(sizeof(P), '\0');
        std::memcpy(bytes.data(), &p, sizeof(P));
        return std::string(typeid(P).name()) + ":" + bytes;
    }

    std::function<void(Args...)> call_;
    const void* target_ = nullptr;
    std::string method_;
};

class Broadcast {
public:
    // listeners
    template <class... Args>
    static void AddListener(std::string_view eventName, const CallBack<Args...>& callback);
    template <class... Args>
    static void AddListener(std::string_view eventName, void (*function)(Args...)) {
        AddListener(eventName, CallBack<Args...>(function));
    }
    template <class C, class... Args>
    static void AddListener(std::string_view eventName, C* target, void (C::*method)(Args...)) {
        AddListener(eventName, CallBack<Args...>(target, method));
    }
    template <class... Args>
    static void RemoveListener(std::string_view eventName, const CallBack<Args...>& callback);
    template <class... Args>
    static void RemoveListener(std::string_view eventName, void (*function)(Args...)) {
        RemoveListener(eventName, CallBack<Args...>(function));
    }
    template <class C, class... Args>
    static void RemoveListener(std::string_view eventName, C* target, void (C::*method)(Args...)) {
        RemoveListener(eventName, CallBack<Args...>(target, method));
    }

    // sending
    template <class... Args>
    static void SendEnevt(std::string_view eventName, Args&&... args) {
        Dispatch<broadcast_detail::EventArg<Args>...>(eventName, std::forward<Args>(args)...);
    }

    // inspection (tests)
    [[nodiscard]] static bool HasEvent(std::string_view eventName);
    [[nodiscard]] static std::size_t ListenerCount(std::string_view eventName);  // 0 when absent
    static void Clear();                                                         // drops every entry

    // One callback list; its concrete type carries the signature.
    struct ListBase {
        virtual ~ListBase() = default;
        [[nodiscard]] virtual std::size_t Size() const = 0;
    };

private:
    template <class... Args>
    struct List final : ListBase {
        std::vector<CallBack<Args...>> callbacks;
        [[nodiscard]] std::size_t Size() const override { return callbacks.size(); }
    };
    struct Entry {
        std::type_index signature = typeid(void);
        std::string signatureName;
        std::unique_ptr<ListBase> list;
    };

    template <class... Args>
    static void Dispatch(std::string_view eventName, Args... args);

    static std::map<std::string, Entry, std::less<>>& Table();  // m_EventTable
    [[nodiscard]] static Entry* Find(std::string_view eventName);
    // Returns the entry (created when absent); throws on a signature mismatch, leaving the table as it was.
    static Entry& OnListenerAdding(std::string_view eventName, std::type_index signature, const std::string& sigName,
                                   const std::function<std::unique_ptr<ListBase>()>& makeList);
    static Entry& OnListenerRemoving(std::string_view eventName, std::type_index signature, const std::string& sigName);
    static void OnListenerRemoved(std::string_view eventName);
    [[noreturn]] static void ThrowSendMismatch(std::string_view eventName);
};

template <class... Args>
void Broadcast::AddListener(std::string_view eventName, const CallBack<Args...>& callback) {
    Entry& entry = OnListenerAdding(eventName, typeid(CallBack<Args...>), broadcast_detail::SignatureName<Args...>(),
                                    [] { return std::make_unique<List<Args...>>(); });
    static_cast<List<Args...>&>(*entry.list).callbacks.push_back(callback);
}

template <class... Args>
void Broadcast::RemoveListener(std::string_view eventName, const CallBack<Args...>& callback) {
    Entry& entry = OnListenerRemoving(eventName, typeid(CallBack<Args...>), broadcast_detail::SignatureName<Args...>());
    auto& callbacks = static_cast<List<Args...>&>(*entry.list).callbacks;
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        if (*it == callback) {
            callbacks.erase(std::next(it).base());
            break;
        }
    }
    OnListenerRemoved(eventName);
}

template <class... Args>
void Broadcast::Dispatch(std::string_view eventName, Args... args) {
    Entry* entry = Find(eventName);
    if (entry == nullptr) return;
    if (entry->signature != std::type_index(typeid(CallBack<Args...>))) ThrowSendMismatch(eventName);
    // A snapshot: listeners added or removed by a callback take effect from the next send.
    const std::vector<CallBack<Args...>> callbacks = static_cast<List<Args...>&>(*entry->list).callbacks;
    for (const auto& callback : callbacks) callback(args...);
}

}  // namespace GF
