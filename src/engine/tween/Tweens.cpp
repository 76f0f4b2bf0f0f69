/*
 * Builds tweens and applies group commands on top of the single TweenManager. Each To overload
 * flattens its end value into floats and passes through MakeCustom, while ToField stores a bare
 * float address instead of callbacks; both fill in a record the manager has just made and return
 * its handle. The group calls share ForEachTopLevel, which first collects handles of matching
 * top-level records and then acts on those still active, returning how many it acted on. Tweens
 * nested in a sequence are therefore not matched on their own.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenRecord.h"

namespace engine {

using tween_internal::Plugin;
using tween_internal::Record;

namespace {

// Stores the getter without calling it, so no start value is read here. The end array needs at
// least as many floats as components says; it is copied, so callers can pass a local.
template <class T>
Tween MakeCustom(std::function<T()> getter, std::function<void(T)> setter, const float* end, int components,
                 float duration) {
    TweenManager& m = TweenManager::Get();
    const Tween t = m.MakeTween();
    Record& r = *m.Find(t);
    r.plugin = Plugin::Custom;
    r.components = static_cast<std::uint8_t>(components);
    // A negative duration becomes 0, and so does NaN, because std::max returns its first argument
    // when the comparison is false.
    r.duration = std::max(0.0f, duration);
    std::copy(end, end + components, r.end);
    r.set = std::move(setter);
    r.cold->get = std::move(getter);
    return t;
}

// Group calls collect handles first: a callback fired by one kill may kill or make others.
template <class Pred, class Act>
int ForEachTopLevel(Pred&& matches, Act&& act) {
    TweenManager& m = TweenManager::Get();
    std::vector<Tween> picked;
    // Slot 0 is never a record, so the walk starts at 1 and ends at the first null from Peek, past
    // the pool. Cost grows with the pool, not with the number of matches.
    for (int slot = 1;; ++slot) {
        const Record* r = m.Peek(static_cast<std::uint32_t>(slot));
        if (r == nullptr) break;
        // Released slots are skipped, and so are sequence children, which the manager's Kill would
        // ignore anyway.
        if (r->alive && r->parent == 0 && matches(*r)) picked.push_back(m.HandleOf(static_cast<std::uint32_t>(slot)));
    }
    int count = 0;
    // Activity is checked again just before each call. With three matches, if killing the first
    // fires a callback that kills the third, the result is 2. Tweens created by such callbacks
    // were not picked and stay untouched.
    for (Tween& t : picked)
        if (t.IsActive()) {
            act(t);
            ++count;
        }
    return count;
}

}  // namespace

// ============================================================================================= MAKING

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    const float end[1] = {endValue};
    return MakeCustom<float>(std::move(getter), std::move(setter), end, 1, duration);
}

Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration) {
    const float end[2] = {endValue.x, endValue.y};
    return MakeCustom<Vec2>(std::move(getter), std::move(setter), end, 2, duration);
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, float duration) {
    const float end[3] = {endValue.x, endValue.y, endValue.z};
    return MakeCustom<Vec3>(std::move(getter), std::move(setter), end, 3, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    const float end[4] = {endValue.r, endValue.g, endValue.b, endValue.a};
    return MakeCustom<Color>(std::move(getter), std::move(setter), end, 4, duration);
}

Tween Tweens::To(std::function<Rect()> getter, std::function<void(Rect)> setter, Rect endValue, float duration) {
    // Rect and Color both fill four floats; only the types of the stored getter and setter differ.
    const float end[4] = {endValue.x, endValue.y, endValue.width, endValue.height};
    return MakeCustom<Rect>(std::move(getter), std::move(setter), end, 4, duration);
}

Tween Tweens::ToField(float& field, float endValue, float duration, const Object* owner) {
    TweenManager& m = TweenManager::Get();
    const Tween t = m.MakeTween();
    Record& r = *m.Find(t);
    r.plugin = Plugin::Field;
    r.components = 1;
    r.duration = std::max(0.0f, duration);
    r.end[0] = endValue;
    // Only the address is kept, so the field must outlive the tween or the tween must be killed
    // first.
    r.cold->field = &field;
    if (owner != nullptr) {
        r.object = owner->Id();
        r.target = owner->Id();
    }
    return t;
}

Sequence Tweens::NewSequence() {
    return TweenManager::Get().MakeSequence();
}

// ============================================================================================= GROUPS

int Tweens::KillByTarget(const Object* target, bool complete) {
    if (target == nullptr) return 0;
    return KillByTarget(target->Id(), complete);
}

int Tweens::KillByTarget(ObjectId target, bool complete) {
    if (target.slot == 0) return 0;
    return ForEachTopLevel([target](const Record& r) { return r.target == target; },
                           [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::KillById(std::string_view id, bool complete) {
    // An empty id matches nothing, rather than every tween whose id was left empty.
    if (id.empty()) return 0;
    return ForEachTopLevel([id](const Record& r) { return r.cold->id == id; },
                           [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::KillAll(bool complete) {
    return ForEachTopLevel([](const Record&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::PauseByTarget(const Object* target) {
    if (target == nullptr) return 0;
    const ObjectId id = target->Id();
    // Tweens already paused are matched and counted too.
    return ForEachTopLevel([id](const Record& r) { return r.target == id; }, [](Tween& t) { t.Pause(); });
}

int Tweens::PlayByTarget(const Object* target) {
    if (target == nullptr) return 0;
    const ObjectId id = target->Id();
    return ForEachTopLevel([id](const Record& r) { return r.target == id; }, [](Tween& t) { t.Play(); });
}

int Tweens::CompleteByTarget(const Object* target) {
    if (target == nullptr) return 0;
    const ObjectId id = target->Id();
    // Tweens with a negative loop count are left running and not counted.
    return ForEachTopLevel([id](const Record& r) { return r.target == id && r.loops >= 0; },
                           [](Tween& t) { t.Complete(); });
}

bool Tweens::IsTweening(const Object* target) {
    if (target == nullptr) return false;
    const ObjectId id = target->Id();
    // The empty action makes this a pure count, so a paused tween still gives true, while one
    // inside a sequence does not unless the sequence itself has this target.
    return ForEachTopLevel([id](const Record& r) { return r.target == id; }, [](Tween&) {}) > 0;
}

// =============================================================================================== POOL

void Tweens::SetCapacity(int tweens, int sequences) {
    TweenManager::Get().SetCapacity(tweens, sequences);
}

int Tweens::ActiveCount() {
    return TweenManager::Get().ActiveCount();
}

}  // namespace engine
