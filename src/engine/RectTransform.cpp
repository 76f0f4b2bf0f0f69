/*
 * Turns anchors, pivot and offsets into sizes, positions and world bounds. A size depends on the
 * parent's size, so Size and ParentSize call each other up the tree until a parent that is no
 * RectTransform, which counts as zero. The WorldMatrixAndRect overloads avoid that climb by
 * reading the size which the world matrix check has just worked out.
 */
#include "engine/RectTransform.h"

#include <algorithm>

namespace engine {

Vec2 RectTransform::ParentSize() const {
    const auto* p = ComponentCast<const RectTransform>(parent());
    return p != nullptr ? p->Size() : Vec2{};
}

Vec2 RectTransform::Size() const {
    return SizeIn(ParentSize());
}

Rect RectTransform::rect() const {
    const Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
    SetSizeWithCurrentAnchors(size, ParentSize());
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size, Vec2 ps) {
    // Inverse of SizeIn: in a parent 200 wide with anchors 0 and 1, a wanted width of 150 stores
    // -50, and SizeIn gives 200 - 50 = 150 again.
    sizeDelta = {size.x - ps.x * (anchorMax.x - anchorMin.x), size.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Vec3 RectTransform::EffectiveLocalPosition() const {
    const Vec2 ref = AnchorReferenceIn(ParentSize());
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition.z};
}

Vec3 RectTransform::EffectiveLocalPositionIn(Vec2 parentSize, Vec2& ownSize) const {
    return PlacementIn(parentSize, ownSize);
}

// Inverse of EffectiveLocalPosition: x and y go into anchoredPosition relative to the anchor
// reference, and only z is kept in localPosition.
void RectTransform::SetEffectiveLocalPosition(Vec3 local) {
    const Vec2 ref = AnchorReferenceIn(ParentSize());
    anchoredPosition = {local.x - ref.x, local.y - ref.y};
    localPosition.z = local.z;
}

const Mat4& RectTransform::WorldMatrixAndRect(Rect& r) const {
    // Has to run before CheckedRectSize, which relies on this check having refreshed the size.
    const Mat4& m = WorldMatrix();
    const Vec2 s = CheckedRectSize();  // the check worked out the size on its way down, as Size() would
    r = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    return m;
}

const Mat4& RectTransform::WorldMatrixAndRect(Rect& r, const RectTransform& other, const Mat4*& otherWorld,
                                              Rect& otherRect) const {
    const Mat4& m = WorldMatrixAndRect(r);
    // The walk for this element has already passed through a parent at any height, so its checked
    // values can be read directly; an unrelated element needs a walk of its own.
    if (IsChildOf(&other)) {
        otherWorld = &other.CheckedWorldMatrix();
        const Vec2 s = other.CheckedRectSize();
        otherRect = {-other.pivot.x * s.x, -other.pivot.y * s.y, s.x, s.y};
    } else {
        otherWorld = &other.WorldMatrixAndRect(otherRect);
    }
    return m;
}

Rect RectTransform::WorldRect() const {
    Rect r;
    const Mat4& m = WorldMatrixAndRect(r);  // one walk up the parents for all four corners
    // Transforms a point with z = 0 by a column-major matrix: elements 12 to 14 are the
    // translation.
    auto apply = [&m](float x, float y) {
        return Vec3{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[2] * x + m[6] * y + m[14]};
    };
    const Vec3 corners[4] = {apply(r.x, r.y), apply(r.x + r.width, r.y), apply(r.x, r.y + r.height),
                             apply(r.x + r.width, r.y + r.height)};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Rotation or a negative scale can make any corner the extreme one. A 100 x 100 square turned
    // by 45 degrees gets bounds about 141 wide.
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
