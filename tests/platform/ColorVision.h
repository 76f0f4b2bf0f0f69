#pragma once
// Luminance contrast as seen by typical and colour-blind eyes, for checks on rendered pixels.
//   Simulate        Machado, Oliveira and Fernandes (2009) full-severity matrices, applied in linear RGB
//   Luminance       relative luminance of a linear RGB colour (0..1)
//   ContrastRatio   (lighter + 0.05) / (darker + 0.05), 1..21

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace colorvision {

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };

struct Linear {
    float r = 0.0f, g = 0.0f, b = 0.0f;  // 0..1, linear light
};

inline constexpr std::array<Vision, 4> kVisions{Vision::Typical, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia};

[[nodiscard]] inline std::string_view ToString(Vision v) {
    switch (v) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        default:
            return "typical";
    }
}

[[nodiscard]] inline float LinearFromSrgb(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

[[nodiscard]] inline Linear FromSrgb(float r, float g, float b) {
    return {LinearFromSrgb(r), LinearFromSrgb(g), LinearFromSrgb(b)};
}

[[nodiscard]] inline Linear Simulate(Linear c, Vision v) {
    using Matrix = std::array<std::array<float, 3>, 3>;
    static constexpr Matrix kProtanopia{
        {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
    static constexpr Matrix kDeuteranopia{
        {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
    static constexpr Matrix kTritanopia{
        {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};
    if (v == Vision::Typical) return c;
    const Matrix& m = v == Vision::Protanopia ? kProtanopia : v == Vision::Deuteranopia ? kDeuteranopia : kTritanopia;
    // The matrices can leave the gamut slightly; a screen cannot show that, so clamp.
    auto row = [&](int i) { return std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0f, 1.0f); };
    return {row(0), row(1), row(2)};
}

[[nodiscard]] inline float Luminance(Linear c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

[[nodiscard]] inline float ContrastRatio(float luminanceA, float luminanceB) {
    const float hi = std::max(luminanceA, luminanceB), lo = std::min(luminanceA, luminanceB);
    return (hi + 0.05f) / (lo + 0.05f);
}

}  // namespace colorvision
