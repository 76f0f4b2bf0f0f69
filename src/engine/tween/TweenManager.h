#pragma once
// Owns every tween and sequence: a pool of records addressed by slot + generation, the list of top-level
// tweens and the frame update. Game code talks to Tweens (Tweens.h) and to handles; this class is for the
// engine, tests and benchmarks.
//   Get()          the one manager; its first use registers Update in the World's AfterUpdate hook
//   Update(dt,u)   advances every playing top-level tween once (the hook passes Time::deltaTime and
//                  Time::unscaledDeltaTime); no heap allocation once the pool is warm
//   SetCapacity    pool size; going past it doubles it and logs one line
//   Clear          kills everything at once, without callbacks (shutdown, tests)
// Records live in fixed chunks, so a callback that creates tweens never moves a record being updated.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_internal {
struct Record;
struct Chunk;
}  // namespace tween_internal

class TweenManager {
public:
    [[nodiscard]] static TweenManager& Get();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;  // one pool; handles point into it
    TweenManager& operator=(const TweenManager&) = delete;

    // frame
    void Update(float deltaTime, float unscaledDeltaTime);

    // pool
    void SetCapacity(int tweens, int sequences);  // = 500, 50; never shrinks below what is alive
    [[nodiscard]] int TweenCapacity() const { return tweenCapacity_; }
    [[nodiscard]] int SequenceCapacity() const { return sequenceCapacity_; }
    [[nodiscard]] int LiveTweenCount() const { return liveTweens_; }        // nested ones included
    [[nodiscard]] int LiveSequenceCount() const { return liveSequences_; }  // nested ones included
    [[nodiscard]] int ActiveCount() const;                                  // live top-level ones
    void Clear();

    // engine use: handles and Tweens reach records through these
    [[nodiscard]] tween_internal::Record* Find(const Tween& handle) const;  // nullptr when stale
    [[nodiscard]] tween_internal::Record* At(std::uint32_t slot) const;
    [[nodiscard]] Tween MakeTween();  // a fresh playing record, in the top-level list
    [[nodiscard]] Sequence MakeSequence();
    [[nodiscard]] Tween HandleOf(std::uint32_t slot) const;
    void Kill(tween_internal::Record& record, bool complete);  // top-level only
    void Complete(tween_internal::Record& record);
    void Restart(tween_internal::Record& record);
    void Adopt(tween_internal::Record& sequence, tween_internal::Record& child);  // child leaves the list

private:
    TweenManager();
    std::uint32_t Allocate(bool sequence);
    void Grow(std::size_t records);
    void Release(tween_internal::Record& record);  // back to the free list (children too)
    void KillSilently(tween_internal::Record& record);
    void Compact();
    void Advance(tween_internal::Record& record, double delta);

    std::vector<std::unique_ptr<tween_internal::Chunk>> chunks_;  // stable storage, 64 records each
    std::vector<std::uint32_t> free_;                             // slots ready for reuse
    std::vector<std::uint32_t> active_;                           // top-level slots in creation order
    int tweenCapacity_ = 0;
    int sequenceCapacity_ = 0;
    int liveTweens_ = 0;
    int liveSequences_ = 0;
    int updating_ = 0;                        // > 0 while Update runs: released slots wait for Compact
    bool dirty_ = false;                      // active_ holds dead or adopted slots
    std::vector<std::uint32_t> pendingFree_;  // slots killed during Update
};

}  // namespace engine
