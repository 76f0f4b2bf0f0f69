/*
 * Implements the tween handle: each call looks up the record in the TweenManager and changes or
 * reads it there. Live, Layout and TopLevel are the gates, from widest to narrowest use: any live
 * record, one not yet nested or started, and one without a parent. If the gate gives nullptr,
 * setup and control calls do nothing and queries return a neutral value. Setup calls return the
 * handle so they can be chained.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenRecord.h"

namespace engine {

using tween_internal::Record;

namespace {

Record* Live(const Tween& t) {
    // Looked up anew on each call, since the handle may outlive its record.
    return TweenManager::Get().Find(t);
}

// Delay and loops decide a nested tween's place on its sequence's timeline, so they are fixed once it is
// placed or started.
Record* Layout(const Tween& t) {
    Record* r = Live(t);
    return r != nullptr && r->parent == 0 && !r->started ? r : nullptr;
}

// Control calls act on top-level tweens only; a nested one follows its sequence.
Record* TopLevel(const Tween& t) {
    Record* r = Live(t);
    return r != nullptr && r->parent == 0 ? r : nullptr;
}

}  // namespace

// ============================================================================================== SETUP

Tween Tween::SetEase(Ease ease) {
    if (Record* r = Live(*this)) {
        r->ease = ease;
        // The other overloads clamp at 0, so -1 cannot come from them and marks a parameter that
        // was not given.
        r->easeParam = -1.0f;
        // Cleared so that a period from an earlier SetEase does not carry over to the new curve.
        r->period = 0.0f;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    if (Record* r = Live(*this)) {
        r->ease = ease;
        r->easeParam = std::max(0.0f, overshootOrAmplitude);
        r->period = 0.0f;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, float amplitude, float period) {
    if (Record* r = Live(*this)) {
        r->ease = ease;
        r->easeParam = std::max(0.0f, amplitude);
        // A negative period becomes 0, which selects the default period.
        r->period = std::max(0.0f, period);
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (Record* r = Layout(*this)) r->cold->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    if (Record* r = Layout(*this)) {
        // Any negative count is stored as -1, meaning endless, and 0 becomes 1: -3 gives -1, 0
        // gives 1, 4 gives 4.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool independentUpdate) {
    if (Record* r = Live(*this)) r->independent = independentUpdate;
    return *this;
}

Tween Tween::SetId(std::string_view id) {
    if (Record* r = Live(*this)) r->cold->id.assign(id);
    return *this;
}

Tween Tween::SetTarget(const Object* target) {
    // nullptr stores a default ObjectId, which replaces the target set before.
    return SetTarget(target != nullptr ? target->Id() : ObjectId{});
}

Tween Tween::SetTarget(ObjectId target) {
    if (Record* r = Live(*this)) r->target = target;
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    // Locked once the tween has started, but unlike delay and loops it can still be set on a
    // nested tween.
    if (Record* r = Live(*this); r != nullptr && !r->started) r->relative = relative;
    return *this;
}

Tween Tween::SetTimeScale(float scale) {
    // A negative scale becomes 0, so time cannot run backward through this setting.
    if (Record* r = Live(*this)) r->timeScale = std::max(0.0f, scale);
    return *this;
}

// ========================================================================================== CALLBACKS

Tween Tween::OnStart(TweenCallback callback) {
    if (Record* r = Live(*this)) {
        r->cold->onStart = std::move(callback);
        // The bit is raised for an empty callback too, so removing a callback also counts as
        // replacing it. The other callback setters follow the same pattern.
        r->replaced |= tween_internal::kStartBit;
    }
    return *this;
}

Tween Tween::OnUpdate(TweenCallback callback) {
    if (Record* r = Live(*this)) {
        r->onUpdate = std::move(callback);
        r->replaced |= tween_internal::kUpdateBit;
    }
    return *this;
}

Tween Tween::OnComplete(TweenCallback callback) {
    if (Record* r = Live(*this)) {
        r->cold->onComplete = std::move(callback);
        r->replaced |= tween_internal::kCompleteBit;
    }
    return *this;
}

Tween Tween::OnKill(TweenCallback callback) {
    if (Record* r = Live(*this)) {
        r->cold->onKill = std::move(callback);
        r->replaced |= tween_internal::kKillBit;
    }
    return *this;
}

// ============================================================================================ CONTROL

void Tween::Kill(bool complete) {
    if (Record* r = TopLevel(*this)) TweenManager::Get().Kill(*r, complete);
}

void Tween::Complete() {
    if (Record* r = TopLevel(*this)) TweenManager::Get().Complete(*r);
}

void Tween::Pause() {
    // Only the flag changes. The elapsed time is left alone, so Play can go on from the same
    // point.
    if (Record* r = TopLevel(*this)) r->playing = false;
}

void Tween::Play() {
    if (Record* r = TopLevel(*this)) r->playing = true;
}

void Tween::Restart() {
    if (Record* r = TopLevel(*this)) TweenManager::Get().Restart(*r);
}

// ============================================================================================ QUERIES

bool Tween::IsActive() const {
    return Live(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    const Record* r = Live(*this);
    if (r == nullptr) return false;
    // A nested tween plays while its sequence does.
    while (r->parent != 0) r = TweenManager::Get().At(r->parent);
    // r is now the outermost sequence; the flags of the nested records are not consulted.
    return r->playing;
}

bool Tween::IsComplete() const {
    const Record* r = Live(*this);
    // A stale handle also gives false; IsActive tells it apart from a tween that is still running.
    return r != nullptr && r->complete;
}

bool Tween::IsNested() const {
    const Record* r = Live(*this);
    return r != nullptr && r->parent != 0;
}

float Tween::Duration(bool includeLoops) const {
    const Record* r = Live(*this);
    if (r == nullptr) return 0.0f;
    if (!includeLoops) return static_cast<float>(r->duration);
    // Endless loops have no total, so -1 stands for it. A 2 s tween with 3 loops gives 6; the
    // delay is not included.
    return r->loops < 0 ? -1.0f : static_cast<float>(r->duration * r->loops);
}

float Tween::Elapsed(bool includeLoops) const {
    const Record* r = Live(*this);
    if (r == nullptr) return 0.0f;
    if (includeLoops || r->duration <= 0.0) return static_cast<float>(r->elapsed);
    // With a duration of 2 and 5 s elapsed out of 3 loops, 2 loops are done and 1 s remains.
    // CompletedLoops may count a loop slightly early because of its epsilon, which can make this a
    // little negative; the clamp below brings it to 0.
    const double inLoop = r->elapsed - r->duration * CompletedLoops();
    return static_cast<float>(std::clamp(inLoop, 0.0, r->duration));
}

float Tween::TimeScale() const {
    const Record* r = Live(*this);
    return r != nullptr ? r->timeScale : 1.0f;
}

int Tween::CompletedLoops() const {
    const Record* r = Live(*this);
    // A zero duration cannot be divided by, so the complete flag decides. Once complete, it
    // reports the loop count, or 1 for endless loops.
    if (r == nullptr || r->duration <= 0.0) return r != nullptr && r->complete ? std::max(1, r->loops) : 0;
    // The epsilon counts a loop whose summed time lands just short of its end; truncation alone
    // would drop it.
    const int loops = static_cast<int>((r->elapsed + tween_internal::kTimeEpsilon) / r->duration);
    // The cap keeps the count within the loops that were set; endless tweens have none.
    return r->loops < 0 ? loops : std::min(loops, r->loops);
}

}  // namespace engine
