#pragma once
// Easing curves: the classic Penner set, evaluated on a tween's own time.
//   Ease              which curve; a tween without SetEase uses kDefaultEase (out-quad)
//   EvaluateEase      eased fraction for a time inside a duration (0 at the start, 1 at the end)
// Back eases take an overshoot (= 1.70158). Elastic eases take an amplitude (= 1; values below 1 act as 1)
// and a period in seconds (0 = 0.3 × duration, 0.45 × duration for in-out), so their wobble does not
// change shape with the tween's length.

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultBackOvershoot = 1.70158f;
inline constexpr float kDefaultElasticAmplitude = 1.0f;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// time and duration in seconds; time is clamped to 0..duration; duration <= 0 gives 1.
// overshootOrAmplitude: back overshoot or elastic amplitude; period: elastic only, 0 = default.
[[nodiscard]] float EvaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude, float period);
[[nodiscard]] float EvaluateEase(Ease ease, float fraction);  // 0..1, default overshoot/amplitude/period
[[nodiscard]] const char* EaseName(Ease ease);                // "OutQuad", for logs and test traces

}  // namespace engine
