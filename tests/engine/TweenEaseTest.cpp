/*
 * Compares the library's easing curves with reference formulas held in a table. Each row pairs an
 * Ease with a function of normalised time, and the main test samples both, once in the 0 to 1 form
 * and once as seconds on a longer tween. Separate tests require exact end values and check the
 * overshoot, amplitude and period arguments, which the table holds at their usual settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Closed forms written independently of the library (the usual published shapes, in double precision).
constexpr double kPi = 3.14159265358979323846;
constexpr double kC1 = 1.70158;
// The in-out back curve uses this larger constant, about 2.5949, in each of its halves.
constexpr double kC2 = kC1 * 1.525;
constexpr double kC3 = kC1 + 1.0;

// Four parabolas with one steepness, each shifted to its own lowest point. The first reaches 1 at
// t = 1 / 2.75, where the next takes over. For t = 0.5 the second applies: u is about -0.04545, so
// the result is 0.015625 + 0.75 = 0.765625.
double OutBounceRef(double t) {
    const double n1 = 7.5625;
    const double d1 = 2.75;
    if (t < 1.0 / d1) return n1 * t * t;
    if (t < 2.0 / d1) {
        const double u = t - 1.5 / d1;
        return n1 * u * u + 0.75;
    }
    if (t < 2.5 / d1) {
        const double u = t - 2.25 / d1;
        return n1 * u * u + 0.9375;
    }
    const double u = t - 2.625 / d1;
    return n1 * u * u + 0.984375;
}

struct EaseCase {
    Ease ease;
    std::function<double(double)> reference;
};

// Rows are looked up by their own ease field, so their order is free, but each curve needs exactly
// one row for the count check below to mean full coverage.
const EaseCase kCases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1.0 - std::cos(t * kPi / 2.0); }},
    {Ease::OutSine, [](double t) { return std::sin(t * kPi / 2.0); }},
    {Ease::InOutSine, [](double t) { return (1.0 - std::cos(kPi * t)) / 2.0; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return 1.0 - (1.0 - t) * (1.0 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return 1.0 - std::pow(1.0 - t, 3); }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1.0 - std::pow(1.0 - t, 4); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1.0 - std::pow(1.0 - t, 5); }},
    {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo,
     [](double t) {
         // The formula alone misses the ends: at t = 0 it gives 2^-10 / 2, about 0.00049, which is
         // well outside the 2e-5 tolerance.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc,
     [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    // Amplitude 1 and a period of 0.3 of the duration (0.45 for in-out).
    {Ease::InElastic,
     [](double t) {
         // At t = 0 the formula would leave about -0.00049, so the ends are returned directly.
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
     }},
    {Ease::OutElastic,
     [](double t) {
         // Here it is the far end that needs this: at t = 1 the decaying swing is still about
         // 0.00049 above 1.
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
     }},
    {Ease::InOutElastic,
     [](double t) {
         if (t == 0 || t == 1) return t;
         // The sine's argument moves by 20 t, so one swing takes 4.5 / 20 = 0.225 of the whole
         // tween, which is 0.45 of each half.
         const double c5 = 2 * kPi / 4.5;
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBack, [](double t) { return kC3 * t * t * t - kC1 * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + kC3 * std::pow(t - 1, 3) + kC1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack,
     [](double t) {
         // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
         return t < 0.5 ? (std::pow(2 * t, 2) * ((kC2 + 1) * 2 * t - kC2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((kC2 + 1) * (t * 2 - 2) + kC2) + 2) / 2;
     }},
    {Ease::InBounce, [](double t) { return 1 - OutBounceRef(1 - t); }},
    {Ease::OutBounce, [](double t) { return OutBounceRef(t); }},
    {Ease::InOutBounce,
     [](double t) { return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) / 2 : (1 + OutBounceRef(2 * t - 1)) / 2; }},
};

TEST(TweenEase, EveryCurveMatchesItsClosedFormAtFiveSamples) {
    ASSERT_EQ(std::size(kCases), static_cast<std::size_t>(kEaseCount)) << "a curve has no reference";
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        // These five values are exact in float, so the cast adds no error of its own and the
        // tolerance covers only the curve arithmetic.
        for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            SCOPED_TRACE(t);
            EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(t)), c.reference(t), 2e-5);
            // The same curve on a 2-second tween, sampled in seconds.
            const bool elastic =
                c.ease == Ease::InElastic || c.ease == Ease::OutElastic || c.ease == Ease::InOutElastic;
            // The fourth argument is the overshoot for back curves but the amplitude for elastic
            // ones, so it must change with the curve to match the reference constants. A period of
            // 0 selects the default share of the duration.
            EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(2 * t), 2.0f, elastic ? 1.0f : 1.70158f, 0.0f),
                        c.reference(t), 2e-5);
        }
    }
}

TEST(TweenEase, EndsAreExactSoTweensLandOnTheirEndValue) {
    // Walking the numbers relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(ease));
        // Exact comparison is intended: a tolerance would hide a tween that stops just short of
        // its target.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, 0.7f, 0.7f, 1.0f, 0.0f), 1.0f) << "time == duration";
    }
}

TEST(TweenEase, BackOvershootAndElasticPeriodAreHonoured) {
    // With no overshoot the back curve is a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.3f, 1.0f, 0.0f, 0.0f), 1 - std::pow(0.7, 3), 1e-6);
    // A larger overshoot goes further past the end value.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 1.0f, 3.0f, 0.0f), EvaluateEase(Ease::OutBack, 0.6f));
    // A period given in seconds keeps its length whatever the duration: 0.3 s on a 3 s tween is 0.1 of it.
    const double t = 0.42;
    const double p = 0.1;
    // The shift by p / 4 puts the sine at -1 when t = 0, so the curve starts at 0. At t = 0.42 the
    // sine has made 3.95 turns and the expected value is about 0.983.
    const double expected = std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
    // Time and duration are both in seconds here: 1.26 s of 3 s is the 0.42 used above.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, static_cast<float>(t * 3), 3.0f, 1.0f, 0.3f), expected, 2e-5);
    // An amplitude below 1 cannot reach the end value, so it behaves as 1.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.3f, 1.0f, 0.5f, 0.0f), EvaluateEase(Ease::OutElastic, 0.3f), 1e-6);
    // A larger amplitude swings further.
    EXPECT_GT(std::abs(EvaluateEase(Ease::OutElastic, 0.1f, 1.0f, 2.0f, 0.0f) - 1.0f),
              std::abs(EvaluateEase(Ease::OutElastic, 0.1f) - 1.0f));
}

}  // namespace
