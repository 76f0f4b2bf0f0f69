/*
 * Works out the geometry an image is drawn with: the filled part of a unit square, the sliced
 * border, and the rect after aspect correction. FillShapeInto builds the fill as a polygon,
 * directly for the linear methods and through Radial and Sector for the angular ones, which sweep
 * a ray around a centre and clip it to the square. Sprite size and border come from SpriteCatalog,
 * and each method that uses them has a fallback for a sprite not found there.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from `c` (inside or on the unit square) at `degrees` leaves the square.
Vec2 BoundaryHit(Vec2 c, float degrees) {
    const float rad = degrees * kPi / 180.0f;
    const Vec2 d{std::cos(rad), std::sin(rad)};
    // t becomes the distance to the nearest wall ahead. From (0.5, 0.5) at 0 degrees only the
    // right wall counts, t is 0.5 and the hit is (1, 0.5). Components near zero are skipped, which
    // avoids dividing by them.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    const Vec2 p = c + d * t;
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

// Sector of the unit square seen from `c`, between angles `from` and `to` (degrees, either order): a fan
// written into `fan` (at most seven points: the centre, both ends and four corners).
void Sector(Vec2 c, float from, float to, std::vector<Vec2>& fan) {
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    std::array<float, 4> corners{};
    std::size_t cornerCount = 0;
    for (const Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const Vec2 d = k - c;
        // A quarter fill has its centre on a corner, and that corner has no direction to measure.
        if (d.Length() < 1e-6f) continue;
        // The loops below shift the angle by full turns into lo up to lo + 360, so it can be
        // compared with a sweep that begins at a negative angle.
        float a = std::atan2(d.y, d.x) * 180.0f / kPi;
        while (a < lo) a += 360.0f;
        while (a - 360.0f >= lo) a -= 360.0f;
        // Corners lying on either end of the sweep are left out, since the end points already
        // cover them.
        if (a > lo + 1e-4f && a < hi - 1e-4f) corners[cornerCount++] = a;
    }
    // At most four corners, in the sweep's direction.
    for (std::size_t i = 1; i < cornerCount; ++i)
        for (std::size_t j = i; j > 0 && (from < to) == (corners[j] < corners[j - 1]); --j)
            std::swap(corners[j], corners[j - 1]);
    fan.push_back(c);
    fan.push_back(BoundaryHit(c, from));
    for (std::size_t i = 0; i < cornerCount; ++i) fan.push_back(BoundaryHit(c, corners[i]));
    fan.push_back(BoundaryHit(c, to));
}

struct RadialSetup {
    Vec2 centre;
    float low = 0.0f;   // lowest angle of the region, degrees
    float span = 0.0f;  // 90, 180 or 360
};

RadialSetup Radial(FillMethod method, int origin) {
    // Wraps any origin into 0 to 3, negatives included: -1 gives 3.
    const int o = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        static const RadialSetup k[4] = {{{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
        return k[o];
    }
    if (method == FillMethod::Radial180) {
        static const RadialSetup k[4] = {
            {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, -180, 180}, {{1, 0.5f}, 90, 180}};
        return k[o];
    }
    static const float originAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // The region ends at the origin angle and starts a full turn below it, so both directions
    // begin at the same edge. For origin 2 it runs from -270 to 90, and a clockwise amount of 0.25
    // sweeps from 90 down to 0.
    return {{0.5f, 0.5f}, originAngle[o] - 360.0f, 360.0f};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Vec2> Image::FillShape() const {
    std::vector<Vec2> shape;
    FillShapeInto(shape);
    return shape;
}

void Image::FillShapeInto(std::vector<Vec2>& out) const {
    // Clearing keeps the vector's capacity, so a caller can reuse one buffer. The result stays
    // empty when nothing is filled.
    out.clear();
    // fillAmount can be written without SetFillAmount, so it is clamped again here.
    const float a = std::clamp(fillAmount, 0.0f, 1.0f);
    if (type != ImageType::Filled || a >= 1.0f) {
        out.insert(out.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        return;
    }
    if (a <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // Origin 1 fills from the right: an amount of 0.25 covers x from 0.75 to 1. Other
            // origins fill from the left.
            const float x0 = fillOrigin == 1 ? 1.0f - a : 0.0f;
            out.insert(out.end(), {{x0, 0}, {x0 + a, 0}, {x0 + a, 1}, {x0, 1}});
            return;
        }
        case FillMethod::Vertical: {
            const float y0 = fillOrigin == 1 ? 1.0f - a : 0.0f;
            out.insert(out.end(), {{0, y0}, {1, y0}, {1, y0 + a}, {0, y0 + a}});
            return;
        }
        default:
            break;
    }
    const RadialSetup r = Radial(fillMethod, fillOrigin);
    // Clockwise (in the y-up view) runs from the region's high edge downwards.
    if (fillClockwise)
        Sector(r.centre, r.low + r.span, r.low + r.span - a * r.span, out);
    else
        Sector(r.centre, r.low, r.low + a * r.span, out);
}

Vec4 Image::SlicedBorder() const {
    Vec4 b = border;
    // An all-zero border means none was set on the image, so the sprite's own is used if the
    // catalog has it.
    if (b == Vec4{}) {
        if (const auto info = SpriteCatalog::Find(sprite)) b = info->border;
    }
    // A multiplier of zero or less counts as 1. A border of 20 with multiplier 2 becomes 10.
    const float m = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    return {b.x / m, b.y / m, b.z / m, b.w / m};
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return {};
    Rect r = rt->rect();
    if (!preserveAspect || (type != ImageType::Simple && type != ImageType::Filled)) return r;
    const auto info = SpriteCatalog::Find(sprite);
    // Rules out zero divisors for the two aspect ratios; the full rect is returned instead.
    if (!info || info->size.x <= 0.0f || info->size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteAspect = info->size.x / info->size.y;
    const float rectAspect = r.width / r.height;
    // The sprite is relatively wider, so width is kept and height shrinks. A 200 × 100 sprite in a
    // 100 × 100 rect gets height 50, and with pivot.y 0.5 the rect moves up by 25, so the pivot
    // point stays in place.
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * rt->pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * rt->pivot.x;
        r.width = w;
    }
    return r;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const auto info = SpriteCatalog::Find(sprite);
    if (!info) {
        Debug::LogWarning("UI: no size known for sprite '" + sprite + "' of " + gameObject()->Path() + ", size kept");
        return;
    }
    rt->SetSizeWithCurrentAnchors(info->size);
}

// Without a catalog entry the rect's current size is reported, so layout leaves it as it is.
Vec2 Image::PreferredSize() const {
    if (const auto info = SpriteCatalog::Find(sprite)) return info->size;
    return Graphic::PreferredSize();
}

void Image::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("sprite", sprite);
    VisitEnum(v, "imageType", type);  // "type" names the component in a prefab entry
    VisitEnum(v, "fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
    v.Field("fillCenter", fillCenter);
    v.Field("preserveAspect", preserveAspect);
    v.Field("coversScene", coversScene);
    v.Field("border", border);
    v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    // Reading fills the field directly, bypassing the clamp in SetFillAmount.
    if (v.IsReading()) fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace engine
