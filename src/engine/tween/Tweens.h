#pragma once
// Entry point for game code: make tweens and sequences, and act on groups of them.
//   To(getter, setter, end, duration)   generic value tween for float, Vec2, Vec3, Color, Rect
//   ToField(field, end, duration, owner) float tween written straight into a field: the cheapest per frame
//   NewSequence()                       an empty Sequence (see Sequence.h)
//   KillByTarget / KillById / KillAll   return how many top-level tweens were killed
//   PauseByTarget / PlayByTarget / CompleteByTarget
//   IsTweening(target)                  any live top-level tween with that target
//   SetCapacity(tweens, sequences)      pool size (500, 50 at start-up); grows past it with one log line
//
// Writing a shortcut for a component (how the UI fades and fills are made): capture a Ref, read and write
// through it, and set the component as target so the tween dies with it. A Ref fits the std::function
// small buffer, so this allocates nothing per frame:
//     Tween DOFade(Image* image, float endAlpha, float duration) {
//         Ref<Image> ref{image};
//         return Tweens::To([ref] { auto* i = ref.Get(); return i != nullptr ? i->color.a : 0.0f; },
//                           [ref](float a) { if (auto* i = ref.Get()) i->color.a = a; }, endAlpha, duration)
//             .SetTarget(image);
//     }
// The getter runs once, when the tween starts (after its delay); the setter runs on every update.

#include <functional>
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Tweens {
public:
    // making (a made tween plays by itself: keeping the handle is optional)
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    static Tween To(std::function<Rect()> getter, std::function<void(Rect)> setter, Rect endValue, float duration);
    // Writes `field` in place, no setter call. `owner` holds the field and becomes the target: the tween is killed
    // silently once it is destroyed. With no owner the caller keeps the field alive until the tween ends or is
    // killed. The start value is read from the field when the tween starts.
    static Tween ToField(float& field, float endValue, float duration, const Object* owner);
    [[nodiscard]] static Sequence NewSequence();

    // groups (top-level tweens and sequences; tweens inside a sequence are reached through it)
    static int KillByTarget(const Object* target, bool complete = false);
    static int KillByTarget(ObjectId target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int PauseByTarget(const Object* target);
    static int PlayByTarget(const Object* target);
    static int CompleteByTarget(const Object* target);
    [[nodiscard]] static bool IsTweening(const Object* target);

    // pool
    static void SetCapacity(int tweens, int sequences);  // = 500, 50
    [[nodiscard]] static int ActiveCount();              // live top-level tweens and sequences
};

}  // namespace engine
