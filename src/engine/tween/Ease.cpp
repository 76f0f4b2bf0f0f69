/*
 * Turns a tween's time into an eased fraction. The overload in seconds divides time and period by
 * the duration and passes them to EaseUnit, which clamps, settles both ends and picks the formula;
 * the short overload takes the same path with default parameters. The helpers behind the longer
 * curves do no range checks and rely on that clamp. Nothing is stored between calls, but Power and
 * EaseName depend on the order of the Ease enumerators.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/internal/EaseUnit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEasePi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kEasePi;
constexpr float kHalfPi = 0.5f * kEasePi;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Phase shift of an elastic wave: an amplitude below 1 cannot reach the end value, so it acts as 1.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is a reference, so the caller's copy is raised too. Without this branch asin
    // would get an argument above 1 and return NaN.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // The shift makes amplitude × sin(shift × 2π / period) equal 1, which lets the wave meet its
    // end value. Amplitude 2 gives period / 12.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

// Elastic eases work in seconds so that a period given in seconds keeps its meaning.
float Elastic(Ease ease, float t, float d, float a, float p) {
    if (ease == Ease::InElastic) {
        if (p <= 0.0f) p = d * 0.3f;
        const float s = ElasticShift(a, p);
        const float u = t - 1.0f;
        return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u * d - s) * kTwoPi / p));
    }
    if (ease == Ease::OutElastic) {
        if (p <= 0.0f) p = d * 0.3f;
        // Must run before a is used below, since it may raise a to 1.
        const float s = ElasticShift(a, p);
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * kTwoPi / p) + 1.0f;
    }
    if (p <= 0.0f) p = d * (0.3f * 1.5f);
    const float s = ElasticShift(a, p);
    // u runs from -1 to 1; both halves give 0.5 at u = 0.
    const float u = t * 2.0f - 1.0f;
    if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u * d - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10.0f * u) * std::sin((u * d - s) * kTwoPi / p) * 0.5f + 1.0f;
}

// Results leave 0..1 on purpose: InBack with s = 1.70158 gives about -0.088 at t = 0.5.
float Back(Ease ease, float t, float s) {
    if (ease == Ease::InBack) return t * t * ((s + 1.0f) * t - s);
    if (ease == Ease::OutBack) {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    const float s2 = s * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
    u -= 2.0f;
    return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
}

float Power(Ease ease, float t) {
    // In, Out and InOut of the polynomial eases share one shape: t^n mirrored.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
    // Relies on each power having its In, Out and InOut enumerators in a row, starting at InQuad.
    // OutQuart has index 7, so n = 4 and kind = 1.
    const int n = 2 + index / 3;
    const int kind = index % 3;  // 0 in, 1 out, 2 in-out
    auto pw = [n](float x) {
        float r = x;
        for (int i = 1; i < n; ++i) r *= x;
        return r;
    };
    if (kind == 0) return pw(t);
    if (kind == 1) return 1.0f - pw(1.0f - t);
    if (t < 0.5f) return 0.5f * pw(2.0f * t);
    return 1.0f - 0.5f * pw(2.0f - 2.0f * t);
}

}  // namespace

float EvaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    // Also keeps the two divisions below from dividing by zero.
    if (duration <= 0.0f) return 1.0f;
    // A period of 0.6 s on a 2 s tween becomes 0.3; a period of 0 stays 0 and so still selects the
    // default.
    return tween_internal::EaseUnit(ease, time / duration, overshootOrAmplitude, period / duration);
}

namespace tween_internal {

// The curves on a tween of length 1: an elastic period comes as a fraction of the duration.
float EaseUnit(Ease ease, float fraction, float overshootOrAmplitude, float period) {
    constexpr float duration = 1.0f;
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    // Both ends are exact for every curve, so a finished tween lands on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kEasePi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
        case Ease::OutCubic:
        case Ease::InOutCubic:
        case Ease::InQuart:
        case Ease::OutQuart:
        case Ease::InOutQuart:
        case Ease::InQuint:
        case Ease::OutQuint:
        case Ease::InOutQuint:
            return Power(ease, t);
        // The exponential formulas miss their ends by up to 2^-10, about 0.001, so the early
        // returns above are what make 0 and 1 exact.
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            const float v = u - 2.0f;
            return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, t, duration, overshootOrAmplitude, period);
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return Back(ease, t, overshootOrAmplitude);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a bounce at half size: t = 0.25 gives (1 - 0.765625) × 0.5, about
            // 0.117.
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f;
            return OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
    }
    // A value outside the enumerators falls back to linear.
    return t;
}

}  // namespace tween_internal

float EvaluateEase(Ease ease, float fraction) {
    // Amplitude and overshoot share one parameter, so an elastic curve would otherwise receive the
    // back overshoot as its amplitude.
    const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    return EvaluateEase(ease, fraction, 1.0f, elastic ? kDefaultElasticAmplitude : kDefaultBackOvershoot, 0.0f);
}

const char* EaseName(Ease ease) {
    // Must follow the enum order exactly; a missing name at the end would leave a null pointer.
    static constexpr const char* kNames[kEaseCount] = {
        "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
        "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
        "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",  "OutElastic",
        "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce"};
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

}  // namespace engine
