/*
 * Derives a rectangle's size and position from its parent on request, storing neither. Size climbs
 * through ParentSize until a parent is no RectTransform, and the effective position adds the
 * anchored offset to a point in the parent's rectangle. The two setters solve the same formulas
 * backwards for sizeDelta and anchoredPosition.
 */
#include "engine/RectTransform.h"

#include <algorithm>

namespace engine {

Vec2 RectTransform::ParentSize() const {
    const auto* p = ComponentCast<const RectTransform>(parent());
    return p != nullptr ? p->Size() : Vec2{};
}

// With a parent 200 wide, anchors 0.25 to 0.75 and sizeDelta 10, the width is 200 * 0.5 + 10 =
// 110.
Vec2 RectTransform::Size() const {
    const Vec2 ps = ParentSize();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
    const Vec2 ps = ParentSize();
    sizeDelta = {size.x - ps.x * (anchorMax.x - anchorMin.x), size.y - ps.y * (anchorMax.y - anchorMin.y)};
}

namespace {
// The point in the parent's local space that anchoredPosition is measured from. The parent's rect
// minimum is included because its origin is its own pivot, not its corner.
Vec2 AnchorReference(const RectTransform& rt) {
    const auto* p = ComponentCast<const RectTransform>(rt.parent());
    const Rect pr = p != nullptr ? p->rect() : Rect{};
    return {pr.x + pr.width * Lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x),
            pr.y + pr.height * Lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y)};
}
}  // namespace

Vec3 RectTransform::EffectiveLocalPosition() const {
    const Vec2 ref = AnchorReference(*this);
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition.z};
}

// Must stay the exact inverse of EffectiveLocalPosition, or reading a position and writing it back
// would move the element.
void RectTransform::SetEffectiveLocalPosition(Vec3 local) {
    const Vec2 ref = AnchorReference(*this);
    anchoredPosition = {local.x - ref.x, local.y - ref.y};
    localPosition.z = local.z;
}

Rect RectTransform::WorldRect() const {
    const Rect r = rect();
    const Mat4& m = WorldMatrix();  // one validation of the parent chain for all four corners
    auto apply = [&m](float x, float y) {
        return Vec3{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[2] * x + m[6] * y + m[14]};
    };
    const Vec3 corners[4] = {apply(r.x, r.y), apply(r.x + r.width, r.y), apply(r.x, r.y + r.height),
                             apply(r.x + r.width, r.y + r.height)};
    // Under rotation any corner can be the extreme one, so all four are compared.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
