#pragma once
// Handle to one running tween (or sequence, see Sequence.h). A small value: slot + generation in the
// TweenManager's pool. Once the tween is killed (finished, killed, or its target destroyed) the handle goes
// stale and every call on it is a safe no-op; queries answer "not active".
//   setup      SetEase / SetDelay / SetLoops / SetUpdate / SetId / SetTarget / SetRelative / SetTimeScale
//   callbacks  OnStart / OnUpdate / OnComplete / OnKill, stored once (one std::function each)
//   control    Kill / Complete / Pause / Play / Restart
//   queries    IsActive / IsPlaying / IsComplete / Duration / Elapsed
//
// Timing, as the game relies on it:
//   - Tweens advance once a frame in the World's AfterUpdate hook, by Time::deltaTime (scaled) or, after
//     SetUpdate(true), by Time::unscaledDeltaTime; each multiplied by the tween's own time scale.
//     A tween made before the hook runs advances in that same frame; one made inside a tween callback
//     starts advancing on the next frame.
//   - The start value is read when the tween starts (after its delay), not when it is made.
//   - The delay is counted first; time left over past the delay is applied the same frame. OnStart fires
//     on the frame the delay ends, before the first value is written.
//   - A tween of duration d completes on the first frame where its elapsed time >= d (per loop), writing
//     exactly the end value. Order in one update: OnStart, value, OnUpdate, OnComplete, OnKill.
//   - Loops: Restart jumps back to the start each loop; Yoyo plays forward then backward (one loop = one
//     direction, the ease mirrored in time); Incremental adds (end - start) each loop. -1 = infinite.
//     OnComplete fires after the last loop only.
//   - A tween with a target (SetTarget, set by every shortcut) is killed silently, with no callbacks, on
//     the first update after its target is destroyed (or queued for destroy).
//   - Callbacks may kill or create any tween, including their own.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

using TweenCallback = std::function<void()>;

class Tween {
public:
    Tween() = default;  // empty handle: every call is a no-op

    // setup (chainable; each returns this handle)
    Tween SetEase(Ease ease);                                 // = OutQuad
    Tween SetEase(Ease ease, float overshootOrAmplitude);     // back overshoot (= 1.70158) / elastic amplitude (= 1)
    Tween SetEase(Ease ease, float amplitude, float period);  // elastic; period seconds, 0 = default
    Tween SetDelay(float seconds);                            // before the start; = 0; ignored once started or nested
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);  // = 1; -1 infinite; 0 = 1; as SetDelay
    Tween SetUpdate(bool independentUpdate);                       // true: unscaled time, runs while timeScale = 0
    Tween SetId(std::string_view id);                              // for Tweens::KillById; = "" (none)
    Tween SetTarget(const Object* target);                         // kill with it; nullptr clears
    Tween SetTarget(ObjectId target);
    Tween SetRelative(bool relative = true);  // end value = start value + given end; = false
    Tween SetTimeScale(float scale);          // own speed factor; = 1; may change while running

    // callbacks (replace any earlier one of the same kind)
    Tween OnStart(TweenCallback callback);     // once, when the delay ends (first update)
    Tween OnUpdate(TweenCallback callback);    // after the value is written, every update
    Tween OnComplete(TweenCallback callback);  // once, after the last loop
    Tween OnKill(TweenCallback callback);      // once, when it leaves the manager (finished or killed)

    // control
    void Kill(bool complete = false);  // complete: end value + OnComplete first (not for endless loops); OnKill always
    void Complete();                   // jump to the end now (OnComplete, OnKill); no-op for infinite loops
    void Pause();                      // stops advancing; the value stays
    void Play();                       // resumes after Pause
    void Restart();                    // back to the start value and elapsed 0 (delay counted again), playing

    // queries
    [[nodiscard]] bool IsActive() const;    // not yet killed
    [[nodiscard]] bool IsPlaying() const;   // active and not paused
    [[nodiscard]] bool IsComplete() const;  // active and reached its end (only seen inside callbacks)
    [[nodiscard]] bool IsNested() const;    // owned by a sequence: control calls on it are ignored
    [[nodiscard]] float Duration(bool includeLoops = true) const;  // seconds, delay excluded; -1 = infinite
    [[nodiscard]] float Elapsed(bool includeLoops = true) const;   // seconds since start, delay excluded
    [[nodiscard]] float TimeScale() const;                         // = 1
    [[nodiscard]] int CompletedLoops() const;

    [[nodiscard]] bool operator==(const Tween&) const = default;
    [[nodiscard]] std::uint32_t Slot() const { return slot_; }  // pool slot, for the manager and tests

protected:
    friend class TweenManager;
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

    std::uint32_t slot_ = 0;        // 0 = empty handle
    std::uint32_t generation_ = 0;  // must match the pool slot's generation
};

// The style the game code uses for a stored handle.
using TweenHandle = Tween;

}  // namespace engine
