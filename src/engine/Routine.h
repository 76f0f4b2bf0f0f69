#pragma once
// Routines: C++20 coroutines that resume on later frames, run by the Behaviour that started them.
//   Routine                       return type of a routine function: `Routine Blink() { co_await NextFrame{}; }`
//   co_await WaitForSeconds{s}    resumes on the first frame at least s seconds of game time later
//   co_await WaitForSecondsRealtime{s}   same with unscaled time
//   co_await NextFrame{}          resumes next frame
//   co_await WaitUntil{pred}      resumes on the first later frame where pred() is true
//   co_await OtherRoutine()       runs the nested routine to its end, then continues
// A routine is resumed after every Update of its frame; it ends when its behaviour is disabled or destroyed.
// Member-function routines may use `this`; lambda routines must not capture locals by reference.

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine {
public:
    enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float remaining = 0.0f;
        long long yieldFrame = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;
        bool started = false;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();  // an unfinished nested routine dies with its parent
        }

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;  // one owner per coroutine frame
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }
    [[nodiscard]] bool IsDone() const;
    // Advances by one frame step; returns false once finished. `firstRun` runs to the first wait.
    bool Step(float deltaTime, float unscaledDeltaTime, long long frame, bool firstRun);

private:
    Handle handle_{};
};

}  // namespace engine
