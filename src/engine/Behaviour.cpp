/*
 * Drives a component's life cycle and steps its routines. The Deliver functions and SetEnabled
 * share the flags awoken_ and enabledCalled_, which keep Awake to a single delivery and pair
 * OnEnable with OnDisable. Registration, pending starts and the per-frame lists live in World.
 * Routines are only marked as stopped at first; SweepRoutines frees them when none is being
 * stepped.
 */
#include "engine/Behaviour.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

Behaviour::~Behaviour() {
    World::Get().Unregister(this);  // normally done by DeliverDestroy; a list must never keep a freed behaviour
}

void Behaviour::Update() {
    World::Get().DropUpdate(this);
}

void Behaviour::LateUpdate() {
    World::Get().DropLateUpdate(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or on an inactive object only the flag changes; DeliverActivation reads it
    // later and calls OnEnable then.
    if (!awoken_ || IsDestroying() || gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before OnEnable runs, so a SetEnabled(false) made inside it still gets its matching
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_) World::Get().PendStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        StopAllCoroutines();
        OnDisable();
    }
}

void Behaviour::StartCoroutine(Routine routine, std::string name) {
    if (!routine.IsValid()) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("ROUTINE: cannot start '" + name + "' on inactive object '" + this->name() + "', ignored");
        return;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->routine = std::move(routine);
    entry->name = std::move(name);
    // The raw pointer outlives growth of routines_, since the vector moves only the unique_ptrs,
    // and the raised stepping_ keeps the entry from being swept during its first step.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    if (registered_ && !routineOwner_) World::Get().AddRoutineOwner(this);
    // Runs up to its first wait now, like a direct call.
    ++stepping_;
    raw->routine.Step(Time::deltaTime, Time::unscaledDeltaTime, Time::frameCount, true);
    --stepping_;
    if (raw->routine.IsDone()) raw->stopped = true;
    SweepRoutines();
}

void Behaviour::StopCoroutine(std::string_view name) {
    for (auto& e : routines_)
        if (e->name == name) e->stopped = true;
    SweepRoutines();
}

void Behaviour::StopAllCoroutines() {
    for (auto& e : routines_) e->stopped = true;
    SweepRoutines();
}

// Entries marked as stopped but not yet swept are left out.
std::size_t Behaviour::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

void Behaviour::StepRoutines(float dt, float udt, long long frame) {
    ++stepping_;
    // Index loop: a routine may start others while it runs.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped) continue;
        if (!e->routine.Step(dt, udt, frame, false)) e->stopped = true;
    }
    --stepping_;
    SweepRoutines();
}

void Behaviour::SweepRoutines() {
    // A routine that stops itself is still on the call stack: its frame is freed once stepping unwinds.
    if (stepping_ > 0) return;
    std::erase_if(routines_, [](const auto& e) { return e->stopped; });
}

}  // namespace engine

namespace engine {

void Behaviour::DeliverActivation() {
    if (!awoken_) {
        awoken_ = true;
        World::Get().Register(this);
        Awake();
        // Awake may have destroyed or deactivated its own object. OnEnable is then withheld, and a
        // later activation delivers it without a second Awake.
        if (IsDestroying() || gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
    }
    if (enabled_ && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        if (!started_) World::Get().PendStart(this);
    }
}

void Behaviour::DeliverDeactivation() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    StopAllCoroutines();
    OnDisable();
}

void Behaviour::DeliverDestroy() {
    DeliverDeactivation();
    // DeliverDeactivation returns early if OnEnable was never delivered, yet Awake may already
    // have started routines.
    StopAllCoroutines();
    if (awoken_) {
        awoken_ = false;
        OnDestroy();
        World::Get().Unregister(this);
    }
}

}  // namespace engine
