#pragma once
// Internal to the tween library: the ease curves on a unit duration, for the frame update (no division).

#include "engine/tween/Ease.h"

namespace engine::tween_internal {

// fraction 0..1 of the tween; period as a fraction of the duration (0 = default).
[[nodiscard]] float EaseUnit(Ease ease, float fraction, float overshootOrAmplitude, float period);

}  // namespace engine::tween_internal
