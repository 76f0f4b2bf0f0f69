#pragma once
// Tween shortcuts on transforms. Each reads its start value when the tween starts, writes on every update,
// and has the transform as target, so it is killed silently with it. A nullptr transform gives an empty
// handle (a safe no-op) and one log line.
//   DOMove / DOMoveX / DOMoveY / DOMoveZ               world position
//   DOLocalMove / DOLocalMoveX / DOLocalMoveY / DOLocalMoveZ
//   DOScale (uniform or Vec3) / DOScaleX / DOScaleY    local scale
//   DORotate / DOLocalRotate                           Euler degrees (applied z, x, y like Quat::FromEuler)
//   DOAnchorPos / DOAnchorPosX / DOAnchorPosY          RectTransform anchoredPosition
// RotateMode::Fast turns each axis the short way (at most 180 degrees); FastBeyond360 turns by the plain
// difference end − start, so (0, −360, 0) from rest is one full turn.

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class RectTransform;

enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

// world position
Tween DOMove(Transform* transform, Vec3 endValue, float duration);
Tween DOMoveX(Transform* transform, float endValue, float duration);
Tween DOMoveY(Transform* transform, float endValue, float duration);
Tween DOMoveZ(Transform* transform, float endValue, float duration);

// local position
Tween DOLocalMove(Transform* transform, Vec3 endValue, float duration);
Tween DOLocalMoveX(Transform* transform, float endValue, float duration);
Tween DOLocalMoveY(Transform* transform, float endValue, float duration);
Tween DOLocalMoveZ(Transform* transform, float endValue, float duration);

// local scale
Tween DOScale(Transform* transform, float endValue, float duration);  // all three axes
Tween DOScale(Transform* transform, Vec3 endValue, float duration);
Tween DOScaleX(Transform* transform, float endValue, float duration);
Tween DOScaleY(Transform* transform, float endValue, float duration);

// rotation, Euler degrees
Tween DORotate(Transform* transform, Vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, Vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);

// UI anchored position (canvas units)
Tween DOAnchorPos(RectTransform* rect, Vec2 endValue, float duration);
Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration);
Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration);

}  // namespace engine
