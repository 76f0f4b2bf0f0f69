/*
 * Runs coroutines one frame step at a time. Each co_await passes through an await_transform
 * overload, which records the kind of wait in the promise and suspends; a later Step tests that
 * wait and resumes the body once it is over. A nested routine hangs from its parent's promise as
 * `child`, so a step goes down the chain to the innermost routine first, and a parent continues in
 * the same step in which its child ends.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Debug.h"

namespace engine {
namespace {
// Absorbs float drift so that 60 steps of 1/60 s count as one second.
constexpr float kRoutineEpsilon = 1e-5f;
}  // namespace

// Swallowing the exception lets the coroutine reach its final suspend point, so it counts as done,
// and a parent awaiting it continues as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("ROUTINE: uncaught exception, routine ended: ") + e.what());
    } catch (...) {
        Debug::LogError("ROUTINE: uncaught exception, routine ended");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    remaining = w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::SecondsRealtime;
    remaining = w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& c) {
    wait = WaitKind::Child;
    // Empties c because the promise now owns the frame; otherwise c's destructor would destroy it
    // a second time.
    child = std::exchange(c.handle_, {});
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::IsDone() const {
    return !handle_ || handle_.done();
}

namespace {

void Settle(Routine::Handle h, long long frame);

void Start(Routine::Handle h, long long frame) {
    // Set before resuming so that Settle does not start the same child again.
    h.promise().started = true;
    h.resume();
    Settle(h, frame);
}

// After a resume: remember the frame, and start a freshly awaited nested routine at once,
// as a direct call would run it.
void Settle(Routine::Handle h, long long frame) {
    auto& p = h.promise();
    // The promise can still be written when h has just finished, since final_suspend keeps the
    // frame alive until destroy().
    p.yieldFrame = frame;
    // A child that ends without waiting is destroyed and its parent resumed at once. The parent
    // may then await another child, so this repeats until something really waits or h ends.
    while (!h.done() && p.wait == Routine::WaitKind::Child && p.child && !p.child.promise().started) {
        auto c = p.child;
        Start(c, frame);
        if (!c.done()) break;
        c.destroy();
        p.child = {};
        p.wait = Routine::WaitKind::None;
        h.resume();
        p.yieldFrame = frame;
    }
}

// Returns true when the routine has finished.
bool StepHandle(Routine::Handle h, float dt, float udt, long long frame) {
    auto& p = h.promise();
    bool ready = false;
    switch (p.wait) {
        case Routine::WaitKind::None:
            ready = true;
            break;
        case Routine::WaitKind::NextFrame:
            ready = frame > p.yieldFrame;
            break;
        case Routine::WaitKind::Seconds:
        case Routine::WaitKind::SecondsRealtime:
            // The frame that set the wait does not count. A wait of 0.05 s set in frame 10 with
            // steps of 0.02 s has 0.03 left in frame 11, 0.01 in frame 12, and ends in frame 13.
            if (frame > p.yieldFrame) p.remaining -= (p.wait == Routine::WaitKind::Seconds ? dt : udt);
            ready = p.remaining <= kRoutineEpsilon;
            break;
        case Routine::WaitKind::Until:
            ready = frame > p.yieldFrame && (!p.predicate || p.predicate());
            break;
        case Routine::WaitKind::Child:
            if (!p.child || StepHandle(p.child, dt, udt, frame)) {
                if (p.child) p.child.destroy();
                p.child = {};
                ready = true;
            }
            break;
    }
    if (!ready) return h.done();
    // Cleared before resuming, because the body's next co_await stores its own wait here and
    // clearing afterwards would erase it.
    p.wait = Routine::WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    Settle(h, frame);
    return h.done();
}

}  // namespace

bool Routine::Step(float dt, float udt, long long frame, bool firstRun) {
    if (!handle_ || handle_.done()) return false;
    if (firstRun) {
        Start(handle_, frame);
    } else {
        StepHandle(handle_, dt, udt, frame);
    }
    return !handle_.done();
}

}  // namespace engine
