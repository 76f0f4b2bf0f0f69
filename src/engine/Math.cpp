/*
 * Implements quaternion rotation and hex colour parsing. Angles are degrees at the interface and
 * radians inside. FromEuler, ToEuler and Rotate all rely on the same product convention, where the
 * right-hand factor acts first, so changing the order in one breaks the others.
 */
#include "engine/Math.h"

#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and needs the extra turn to become
    // 330.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Quat Quat::FromEuler(Vec3 d) {
    // Rotation order z, x, y (yaw applied last), as the editor convention.
    const float cx = std::cos(d.x * kDegToRad * 0.5f), sx = std::sin(d.x * kDegToRad * 0.5f);
    const float cy = std::cos(d.y * kDegToRad * 0.5f), sy = std::sin(d.y * kDegToRad * 0.5f);
    const float cz = std::cos(d.z * kDegToRad * 0.5f), sz = std::sin(d.z * kDegToRad * 0.5f);
    const Quat qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
    // Read from right to left: roll z, then pitch x, then yaw y.
    return qy * qx * qz;
}

Vec3 Quat::ToEuler() const {
    // Inverse of FromEuler's y * x * z composition.
    const float sinX = 2.0f * (w * x - y * z);
    float ex = 0.0f, ey = 0.0f, ez = 0.0f;
    // Near ±90 degrees of pitch, yaw and roll turn about the same axis and cannot be told apart,
    // so roll is set to 0 and yaw carries the whole turn. The limit snaps pitch beyond about 89.2
    // degrees to 90 and keeps asin away from inputs that rounding pushed past 1.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    const Quat p{v.x, v.y, v.z, 0.0f};
    // The conjugate equals the inverse only for a unit quaternion; any other length scales the
    // result by its square.
    const Quat inv{-x, -y, -z, w};
    const Quat r = (*this) * p * inv;
    return {r.x, r.y, r.z};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[i * 2]), lo = HexDigit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, stored as about 0.502.
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace engine
