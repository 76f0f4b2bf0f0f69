#pragma once
// While the prefab loader reads a component, every PersistentCall read is reported here, so the loader can
// resolve its paths once the whole tree exists. Engine-internal: set only by PrefabLoader during one load; it
// lives with the widgets, as the loader builds on them.

#include <vector>

namespace engine {
struct PersistentCall;
class Component;
}  // namespace engine

namespace engine::internal {

struct PendingBinding {
    PersistentCall* call = nullptr;  // inside a component of the tree being built
    Component* owner = nullptr;      // the component holding the event
};

struct BindingSink {
    std::vector<PendingBinding> pending;
    Component* current = nullptr;  // component being read
};

// The sink of the load in progress, or null. Reset with the process state (UiEvent.cpp).
inline BindingSink*& ActiveBindingSink() {
    static BindingSink* sink = nullptr;
    return sink;
}

// Installs a sink for one load and takes it down on every way out, a throw included, so no later event is
// reported to a dead load's sink.
class ScopedBindingSink {
public:
    explicit ScopedBindingSink(BindingSink& sink) : previous_(ActiveBindingSink()) { ActiveBindingSink() = &sink; }
    ~ScopedBindingSink() { ActiveBindingSink() = previous_; }
    ScopedBindingSink(const ScopedBindingSink&) = delete;
    ScopedBindingSink& operator=(const ScopedBindingSink&) = delete;

private:
    BindingSink* previous_;
};

}  // namespace engine::internal
