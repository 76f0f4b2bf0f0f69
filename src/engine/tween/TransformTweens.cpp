/*
 * Creates tweens for transforms by describing the motion in a new record. The public functions
 * differ only in what they pass to Make: the property as a plugin, the end value and a mask of the
 * axes to drive. Make does not move the transform or read its current value; it stores the ids,
 * the end value and the timing, and returns the handle for further setup.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenRecord.h"

namespace engine {

using tween_internal::Plugin;
using tween_internal::Record;

namespace {

// One bit per axis, so they can be combined: x with y is 3, all axes are 7.
constexpr std::uint8_t kX = 1;
constexpr std::uint8_t kY = 2;
constexpr std::uint8_t kZ = 4;
constexpr std::uint8_t kXYZ = kX | kY | kZ;

Tween Make(const char* what, Transform* transform, Plugin plugin, Vec3 end, std::uint8_t mask, float duration,
           RotateMode mode = RotateMode::Fast) {
    // Tested before MakeTween, so a missing transform leaves no half-filled record in the manager.
    if (transform == nullptr) {
        Debug::LogWarning(std::string("TWEEN: ") + what + " on a missing transform, no tween made");
        return {};
    }
    TweenManager& m = TweenManager::Get();
    const Tween t = m.MakeTween();
    // Dereferenced without a null test because the handle was made just above.
    Record& r = *m.Find(t);
    r.plugin = plugin;
    // An anchored position has only x and y; the other properties use three values.
    r.components = plugin == Plugin::AnchorPos ? 2 : 3;
    r.mask = mask;
    r.rotateMode = mode;
    // A negative duration counts as 0.
    r.duration = std::max(0.0f, duration);
    r.end[0] = end.x;
    r.end[1] = end.y;
    r.end[2] = end.z;
    // Both ids start out equal, but Tween::SetTarget replaces only target, so object still names
    // this transform afterwards.
    r.object = transform->Id();
    r.target = transform->Id();
    // True only for local position on a RectTransform; a world move on the same object leaves it
    // false.
    r.rectLocal = plugin == Plugin::LocalPosition && dynamic_cast<RectTransform*>(transform) != nullptr;
    return t;
}

}  // namespace

Tween DOMove(Transform* transform, Vec3 endValue, float duration) {
    return Make("DOMove", transform, Plugin::Position, endValue, kXYZ, duration);
}

Tween DOMoveX(Transform* transform, float endValue, float duration) {
    // The zeros are fillers, not goals: the mask names x alone. An end value of 5 gives end (5, 0,
    // 0) with mask 1. The value must sit in the slot of its mask bit, as in the other single-axis
    // functions.
    return Make("DOMoveX", transform, Plugin::Position, {endValue, 0, 0}, kX, duration);
}

Tween DOMoveY(Transform* transform, float endValue, float duration) {
    return Make("DOMoveY", transform, Plugin::Position, {0, endValue, 0}, kY, duration);
}

Tween DOMoveZ(Transform* transform, float endValue, float duration) {
    return Make("DOMoveZ", transform, Plugin::Position, {0, 0, endValue}, kZ, duration);
}

Tween DOLocalMove(Transform* transform, Vec3 endValue, float duration) {
    return Make("DOLocalMove", transform, Plugin::LocalPosition, endValue, kXYZ, duration);
}

Tween DOLocalMoveX(Transform* transform, float endValue, float duration) {
    return Make("DOLocalMoveX", transform, Plugin::LocalPosition, {endValue, 0, 0}, kX, duration);
}

Tween DOLocalMoveY(Transform* transform, float endValue, float duration) {
    return Make("DOLocalMoveY", transform, Plugin::LocalPosition, {0, endValue, 0}, kY, duration);
}

Tween DOLocalMoveZ(Transform* transform, float endValue, float duration) {
    return Make("DOLocalMoveZ", transform, Plugin::LocalPosition, {0, 0, endValue}, kZ, duration);
}

Tween DOScale(Transform* transform, float endValue, float duration) {
    // A uniform scale of 2 becomes (2, 2, 2) with all axes in the mask.
    return Make("DOScale", transform, Plugin::Scale, {endValue, endValue, endValue}, kXYZ, duration);
}

Tween DOScale(Transform* transform, Vec3 endValue, float duration) {
    return Make("DOScale", transform, Plugin::Scale, endValue, kXYZ, duration);
}

Tween DOScaleX(Transform* transform, float endValue, float duration) {
    return Make("DOScaleX", transform, Plugin::Scale, {endValue, 0, 0}, kX, duration);
}

Tween DOScaleY(Transform* transform, float endValue, float duration) {
    return Make("DOScaleY", transform, Plugin::Scale, {0, endValue, 0}, kY, duration);
}

Tween DORotate(Transform* transform, Vec3 endDegrees, float duration, RotateMode mode) {
    // Only the two rotation functions pass a mode; the others leave Make's default in the record.
    return Make("DORotate", transform, Plugin::Rotation, endDegrees, kXYZ, duration, mode);
}

Tween DOLocalRotate(Transform* transform, Vec3 endDegrees, float duration, RotateMode mode) {
    return Make("DOLocalRotate", transform, Plugin::LocalRotation, endDegrees, kXYZ, duration, mode);
}

Tween DOAnchorPos(RectTransform* rect, Vec2 endValue, float duration) {
    // z is outside both the mask and the two components, so its 0 is a filler. A null rect stays
    // null when converted to Transform, so Make's test covers it.
    return Make("DOAnchorPos", rect, Plugin::AnchorPos, {endValue.x, endValue.y, 0}, kX | kY, duration);
}

Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration) {
    return Make("DOAnchorPosX", rect, Plugin::AnchorPos, {endValue, 0, 0}, kX, duration);
}

Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration) {
    return Make("DOAnchorPosY", rect, Plugin::AnchorPos, {0, endValue, 0}, kY, duration);
}

}  // namespace engine
