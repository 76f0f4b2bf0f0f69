#pragma once
// Hands work from native callback threads to the main thread. Any thread may queue; the main thread drains
// once a frame: first everything queued without delay (in order), then every delayed entry that is due.
// Work queued while draining runs on the next drain, never inside the native call that queued it.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace sdk::utils {

class Loom {
public:
    using Action = std::function<void()>;

    [[nodiscard]] static Loom& Instance();

    // any thread
    static void QueueOnMainThread(Action action, float delay = 0.0f);  // delay in seconds of engine time

    // main thread
    void Update(double now);  // once a frame; now = engine time in seconds
    void Clear();             // drops everything queued and the last drain time (tests, shutdown)
    [[nodiscard]] std::size_t PendingCount() const;

private:
    struct Delayed {
        double time = 0.0;  // due at this engine time
        Action action;
    };

    void Queue(Action action, float delay);
    static void Run(const Action& action);

    mutable std::mutex actionsLock_;
    std::vector<Action> _actions;
    std::vector<Action> _currentActions;  // main thread only
    mutable std::mutex delayedLock_;
    std::vector<Delayed> _delayed;
    std::vector<Delayed> _currentDelayed;  // main thread only
    double now_ = 0.0;                     // engine time of the last drain, guarded by delayedLock_
};

}  // namespace sdk::utils
