#pragma once
// A widget event (onClick, onValueChanged …): listeners added from code, plus persistent calls written in
// the prefab that name a method of a registered component type (see prefab/ComponentRegistry).
//   AddListener(fn) -> handle       RemoveListener(handle)       RemoveAllListeners()   (code listeners only)
//   Invoke(args…)                   code listeners in the order added, then the persistent calls
//   persistentCalls                 bound by the prefab loader; each is resolved by Ref at load time, with the
//                                   loader's way to reach a method by name (the widgets know no registry)
// Listeners may add or remove listeners while the event runs; changes apply from the next Invoke.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;
class GameObject;
class FieldVisitor;
struct MethodArgs;

// A call bound in a prefab: `component.method(argument)` on the object at `target`.
// Paths are relative to the prefab's root node ("" = the root itself, "." = the object holding the event).
struct PersistentCall {
    std::string target;     // node path
    std::string component;  // registered type name, e.g. "UISet_Rs"
    std::string method;     // registered method name, e.g. "OnClick"
    std::string object;     // node path of an object argument; empty = none
    std::string text;       // string argument
    float number = 0.0f;    // number argument (ints and bools as 0/1)
    bool dynamic = false;   // true: the event's own value (bool/int/float -> number, string -> text) replaces them
    void Visit(FieldVisitor& v);

    // resolved by the prefab loader
    Ref<Component> targetRef;
    Ref<GameObject> objectRef;
    // calls `type.method` on the target; false when nothing took the call (the loader's component registry)
    bool (*callMethod)(Component& target, std::string_view type, std::string_view method,
                       const MethodArgs& args) = nullptr;
};

// What a persistent call receives.
struct MethodArgs {
    GameObject* object = nullptr;  // the object argument, nullptr when none (valid for the call only)
    std::string_view text;
    float number = 0.0f;
    Vec2 vector{};  // a Vec2 event value (scroll position), when the call is dynamic
};

namespace internal {
// The value an event was raised with, as persistent calls receive it.
struct EventValue {
    std::string text;
    float number = 0.0f;
    Vec2 vector{};
};
inline EventValue MakeEventValue(bool v) {
    return {{}, v ? 1.0f : 0.0f, {}};
}
inline EventValue MakeEventValue(int v) {
    return {{}, static_cast<float>(v), {}};
}
inline EventValue MakeEventValue(float v) {
    return {{}, v, {}};
}
inline EventValue MakeEventValue(const std::string& v) {
    return {v, 0.0f, {}};
}
inline EventValue MakeEventValue(Vec2 v) {
    return {{}, 0.0f, v};
}
template <class T>
EventValue MakeEventValue(const T&) {  // other event types pass no value to persistent calls
    return {};
}
void InvokePersistent(const std::vector<PersistentCall>& calls, const EventValue& value);  // in UiEvent.cpp
}  // namespace internal

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        listeners_.push_back({nextHandle_, std::move(fn)});
        return nextHandle_++;
    }
    void RemoveListener(int handle) {
        std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = listeners_;  // listeners may edit the list while called
        for (const Entry& e : snapshot) e.fn(args...);
        if (persistentCalls.empty()) return;
        if constexpr (sizeof...(Args) == 0)
            internal::InvokePersistent(persistentCalls, {});
        else
            internal::InvokePersistent(persistentCalls, internal::MakeEventValue(args...));
    }

    std::vector<PersistentCall> persistentCalls;

private:
    struct Entry {
        int handle = 0;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextHandle_ = 1;
};

}  // namespace engine
