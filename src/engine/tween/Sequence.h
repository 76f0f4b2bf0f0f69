#pragma once
// A timeline of tweens and callbacks that plays as one tween (it is a Tween handle, so Kill/Pause/loops and
// callbacks work the same). Tweens put into a sequence are owned by it: they leave the manager's own list,
// their delay and loops become part of their slot on the timeline, and control calls on them are ignored.
//   Append(t)            at the current end; the end moves past it
//   Join(t)              at the start of the last Append/Join/Insert
//   Insert(at, t)        at a fixed time (seconds); the end grows if it reaches further
//   AppendInterval(s)    moves the end by s seconds
//   AppendCallback(cb)   a callback at the current end
//   InsertCallback(at, cb)
// Build a sequence in the same frame you make it: it starts on the next update like any tween.
// Timeline rules: the timeline runs linearly (SetEase does not apply to a sequence). Items are visited in
// time order; a nested tween reads its start value when the timeline reaches it. A callback fires once per
// loop when the playhead passes its time, even when one frame jumps over it; one at time 0 fires on the
// first update. A frame that jumps past a nested tween still starts and completes it, with its callbacks.
// An infinite nested loop counts as one loop (with a log line). Restart loops rewind every item; Yoyo loops
// play the timeline backward on odd loops (callbacks fire when passed in either direction); Incremental acts
// as Restart. A nested tween whose target dies stops writing and calling back; the sequence goes on.

#include <string_view>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;  // empty handle; make one with Tweens::NewSequence()

    // building
    Sequence Append(Tween tween);
    Sequence Join(Tween tween);
    Sequence Insert(float atSeconds, Tween tween);
    Sequence AppendInterval(float seconds);
    Sequence AppendCallback(TweenCallback callback);
    Sequence InsertCallback(float atSeconds, TweenCallback callback);

    // setup, as on Tween but keeping the Sequence type for chaining
    Sequence SetDelay(float seconds);
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence SetUpdate(bool independentUpdate);
    Sequence SetId(std::string_view id);
    Sequence SetTarget(const Object* target);
    Sequence SetTimeScale(float scale);
    Sequence OnStart(TweenCallback callback);
    Sequence OnUpdate(TweenCallback callback);
    Sequence OnComplete(TweenCallback callback);
    Sequence OnKill(TweenCallback callback);

private:
    friend class TweenManager;
    Sequence(std::uint32_t slot, std::uint32_t generation) : Tween(slot, generation) {}
};

}  // namespace engine
