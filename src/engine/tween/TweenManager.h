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
// A plain float tween in mid-flight (ToField, no OnUpdate, one loop) runs from a compact copy of its hot fields;
// Find and At hand out the record only after its elapsed time is copied back, so callers never see the copy.
// The plainest of them (default curve, game time, speed 1, no owner) leave the active list for dense arrays
// stepped in one pass before it; the active list stays in creation order, so callbacks keep their order.

#include <cstdint>
#include <limits>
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
struct SeqItem;
struct HotFloat;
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
    [[nodiscard]] tween_internal::Record* Find(const Tween& handle);  // nullptr when stale; the record may be changed
    [[nodiscard]] tween_internal::Record* At(std::uint32_t slot);     // nullptr for 0 / out of range; as Find
    [[nodiscard]] const tween_internal::Record* Peek(std::uint32_t slot) const;  // as At, read-only, elapsed may lag
    [[nodiscard]] Tween MakeTween();                                             // fresh playing record, top level
    [[nodiscard]] Sequence MakeSequence();
    [[nodiscard]] Tween HandleOf(std::uint32_t slot) const;
    void Kill(tween_internal::Record& record, bool complete);  // top level only; nested ones are ignored
    void Complete(tween_internal::Record& record);
    void Restart(tween_internal::Record& record);
    void Adopt(tween_internal::Record& sequence, tween_internal::Record& child, double atSeconds);
    void Settle();  // compacts the list and frees killed slots; only when no user code runs inside

private:
    TweenManager();
    [[nodiscard]] tween_internal::Record* RecordAt(std::uint32_t slot) const;  // as At, without copying back
    // fast lane
    void Demote(std::uint32_t slot);   // copies elapsed back to the record and stops using the copy
    void Promote(std::uint32_t slot);  // starts the copy if the record qualifies
    void PromoteDense(std::uint32_t slot);
    void RemoveDense(std::uint32_t slot);  // swap-remove; the record's elapsed is left as it is
    void StepDense(double delta);          // advances the dense lane; ending ones go back on the active list
    void Relist(std::uint32_t slot);       // back on the active list, in creation order by the next update
    [[nodiscard]] float EaseByCall(std::uint32_t slot, double unit) const;  // the record's curve, out of line
    void UpdateRecord(std::uint32_t slot, float deltaTime, float unscaledDeltaTime);
    // pool
    std::uint32_t Allocate(bool sequence);
    void Grow(std::size_t records);
    void Release(tween_internal::Record& record);  // dead now; the slot is reused after Settle
    void FlushPending();
    // values
    static void Read(const tween_internal::Record& record, float* out);
    static void Write(const tween_internal::Record& record, const float* values);
    static void Startup(tween_internal::Record& record);
    static void Apply(const tween_internal::Record& record);
    static float EaseOf(const tween_internal::Record& record, double unit);  // unit = time / duration, 0..1
    static void WriteAt(const tween_internal::Record& record, double unit, float base);
    static void WriteEased(const tween_internal::Record& record, float eased, float loopBase);
    // timing; the bool results are false once the record (or its sequence) died in a callback
    bool Fire(tween_internal::Record& record, TweenCallback& which, std::uint8_t bit);
    bool FireItem(tween_internal::Record& sequence, tween_internal::SeqItem& item);
    void KillSilentlyTop(tween_internal::Record& record);
    bool Goto(tween_internal::Record& record, double to);
    void Advance(tween_internal::Record& record, double delta);
    [[nodiscard]] bool TargetAlive(const tween_internal::Record& record) const;
    // sequences
    bool MoveSequence(tween_internal::Record& sequence, double to);
    bool PlaySegment(tween_internal::Record& sequence, double toPos);
    bool PlayForward(tween_internal::Record& sequence, double to);
    bool PlayBackward(tween_internal::Record& sequence, double to);
    void BeginLoop(tween_internal::Record& sequence);
    void Rewind(tween_internal::Record& record, bool applyStart);
    void Seek(tween_internal::Record& record, double time);

    std::vector<std::unique_ptr<tween_internal::Chunk>> chunks_;  // stable storage, 64 records each
    std::vector<std::uint32_t> free_;                             // clean slots ready for reuse
    std::vector<std::uint32_t> pendingFree_;                      // killed while user code may run
    std::vector<std::uint32_t> active_;                           // top-level slots in creation order
    std::vector<tween_internal::HotFloat> hot_;                   // per slot; resized only by Grow
    std::vector<std::uint8_t> lane_;                              // per slot, a tween_internal::Lane; as hot_
    std::vector<std::uint64_t> order_;                            // per slot, creation number; as hot_
    std::vector<std::uint8_t> listed_;                            // per slot, 1 while it has an entry in active_
    std::vector<std::uint32_t> denseIndex_;                       // per slot, its index in the dense arrays
    // dense lane: one entry per tween, contiguous; capacity reserved by Grow, so no update allocates
    std::vector<std::uint32_t> denseSlot_;
    std::vector<float*> denseField_;
    std::vector<double> denseElapsed_;
    std::vector<double> denseEndTime_;  // duration - kTimeEpsilon
    std::vector<double> denseInvDuration_;
    std::vector<float> denseStart_;
    std::vector<float> denseEnd_;
    std::vector<std::uint32_t> denseEnding_;  // dense indices reaching their end this frame, ascending
    // game seconds that may pass before any dense tween can reach its end, rounding allowed for (a lower bound)
    double denseHorizon_ = std::numeric_limits<double>::infinity();
    double denseLatestEnd_ = 0.0;  // the largest end time on the dense lane; sizes the rounding allowance
    std::uint64_t nextOrder_ = 0;
    bool unsorted_ = false;  // active_ got entries back out of creation order
    int tweenCapacity_ = 0;
    int sequenceCapacity_ = 0;
    int liveTweens_ = 0;
    int liveSequences_ = 0;
    int busy_ = 0;        // > 0 while Update or a control call runs (callbacks may be on the stack)
    bool dirty_ = false;  // active_ holds dead or adopted slots
};

}  // namespace engine
