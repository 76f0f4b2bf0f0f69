/*
 * Builds a sequence's timeline by editing its record in the TweenManager. Building checks the
 * sequence and Nestable checks the tween; what passes goes to Adopt with a start time, while
 * intervals and callbacks change the record directly. The record's duration serves as the current
 * end of the timeline. A rejected call still returns the same handle, so a chain goes on without
 * that item.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenRecord.h"

namespace engine {

using tween_internal::Record;
using tween_internal::SeqItem;

namespace {

// A sequence takes new items only while it is being built (before its first update).
Record* Building(const Sequence& s) {
    Record* r = TweenManager::Get().Find(s);
    if (r == nullptr || !r->isSequence) return nullptr;
    if (r->started) {
        Debug::LogWarning("TWEEN: a sequence that already runs cannot take new items, item dropped");
        return nullptr;
    }
    return r;
}

// The tween to nest: alive, top level, not running yet, and not the sequence itself.
Record* Nestable(const Record& sequence, const Tween& tween) {
    Record* r = TweenManager::Get().Find(tween);
    if (r == nullptr) return nullptr;  // a stale handle adds nothing, like every call on it
    // A parent other than 0 means the tween already sits in a sequence.
    if (r == &sequence || r->parent != 0 || r->started) {
        Debug::LogWarning("TWEEN: only a new top-level tween can be put into a sequence, item dropped");
        return nullptr;
    }
    return r;
}

}  // namespace

// =========================================================================================== BUILDING

Sequence Sequence::Append(Tween tween) {
    // The current end is the start time: on a timeline of 2 s the tween starts at 2.
    if (Record* s = Building(*this))
        if (Record* t = Nestable(*s, tween)) TweenManager::Get().Adopt(*s, *t, s->duration);
    return *this;
}

Sequence Sequence::Join(Tween tween) {
    // Intervals and callbacks do not change lastStart, so a Join after AppendInterval still lines
    // up with the tween placed last, not with the new end.
    if (Record* s = Building(*this))
        if (Record* t = Nestable(*s, tween)) TweenManager::Get().Adopt(*s, *t, s->cold->lastStart);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) {
    if (Record* s = Building(*this))
        if (Record* t = Nestable(*s, tween)) TweenManager::Get().Adopt(*s, *t, std::max(0.0f, atSeconds));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    // A negative interval counts as 0, so the end never moves back.
    if (Record* s = Building(*this)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) {
    // The record is needed here for its end time. If the check fails, InsertCallback is not
    // reached and the warning appears once.
    if (Record* s = Building(*this)) InsertCallback(static_cast<float>(s->duration), std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (Record* s = Building(*this)) {
        SeqItem item;
        item.start = std::max(0.0f, atSeconds);
        item.callback = std::move(callback);
        // On a 3 s timeline, a callback at 5 moves the end to 5; one at 1 leaves it alone.
        s->duration = std::max(s->duration, item.start);
        // Items are stored in call order here, not sorted by start time.
        s->cold->items.push_back(std::move(item));
    }
    return *this;
}

// ============================================================================================== SETUP

Sequence Sequence::SetDelay(float seconds) {
    // The base call returns a plain Tween, which has no Append or Join. Its result is dropped, and
    // this handle, which names the same record, is returned.
    Tween::SetDelay(seconds);
    return *this;
}

Sequence Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence Sequence::SetUpdate(bool independentUpdate) {
    Tween::SetUpdate(independentUpdate);
    return *this;
}

Sequence Sequence::SetId(std::string_view id) {
    Tween::SetId(id);
    return *this;
}

Sequence Sequence::SetTarget(const Object* target) {
    Tween::SetTarget(target);
    return *this;
}

Sequence Sequence::SetTimeScale(float scale) {
    Tween::SetTimeScale(scale);
    return *this;
}

Sequence Sequence::OnStart(TweenCallback callback) {
    Tween::OnStart(std::move(callback));
    return *this;
}

Sequence Sequence::OnUpdate(TweenCallback callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}

Sequence Sequence::OnComplete(TweenCallback callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence Sequence::OnKill(TweenCallback callback) {
    Tween::OnKill(std::move(callback));
    return *this;
}

}  // namespace engine
