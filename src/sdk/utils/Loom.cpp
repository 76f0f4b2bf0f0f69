#include "sdk/utils/Loom.h"

#include "engine/Debug.h"
#include "engine/ProcessState.h"

#include <exception>

#include <fmt/format.h>

namespace sdk::utils {

Loom& Loom::Instance() {
    static Loom loom;
    return loom;
}

void Loom::QueueOnMainThread(Action action, float delay) {
    Instance().Queue(std::move(action), delay);
}

void Loom::Queue(Action action, float delay) {
    if (!action) return;
    if (delay == 0.0f) {
        std::lock_guard lock(actionsLock_);
        _actions.push_back(std::move(action));
        return;
    }
    std::lock_guard lock(delayedLock_);
    _delayed.push_back({now_ + static_cast<double>(delay), std::move(action)});
}

void Loom::Update(double now) {
    {
        std::lock_guard lock(actionsLock_);
        _currentActions.swap(_actions);
    }
    for (const Action& action : _currentActions) Run(action);
    _currentActions.clear();

    {
        std::lock_guard lock(delayedLock_);
        now_ = now;
        for (auto it = _delayed.begin(); it != _delayed.end();) {
            if (it->time <= now) {
                _currentDelayed.push_back(std::move(*it));
                it = _delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const Delayed& entry : _currentDelayed) Run(entry.action);
    _currentDelayed.clear();
}

void Loom::Run(const Action& action) {
    // One failing callback must not cost the frame the others.
    try {
        action();
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("LOOM: queued action failed ({}), skipped", e.what()));
    }
}

void Loom::Clear() {
    {
        std::lock_guard lock(actionsLock_);
        _actions.clear();
    }
    std::lock_guard lock(delayedLock_);
    _delayed.clear();
    // A cleared loom starts a new timeline: keeping the old drain time would push new delays past a clock
    // that restarts from zero, and they would never come due.
    now_ = 0.0;
}

std::size_t Loom::PendingCount() const {
    std::size_t n = 0;
    {
        std::lock_guard lock(actionsLock_);
        n += _actions.size();
    }
    std::lock_guard lock(delayedLock_);
    return n + _delayed.size();
}

}  // namespace sdk::utils

// A drain of the emptied queue at time 0 also puts the queue's clock back with the engine's.
REGISTER_PROCESS_STATE("sdk::utils::Loom", engine::ResetStage::Services, [] {
    sdk::utils::Loom::Instance().Clear();
    sdk::utils::Loom::Instance().Update(0.0);
});
