#pragma once
// Transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
//   size            = parent size × (anchorMax − anchorMin) + sizeDelta
//   pivot position  = parent rect min + parent size × lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// Units are canvas units (the canvas scaler maps them to pixels). A parent without a RectTransform
// counts as an empty rectangle at its origin.

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class RectTransform final : public Transform {
public:
    // family (see ComponentCast)
    static constexpr ComponentKind kKind = ComponentKind::RectTransform;
    using KindOwner = RectTransform;
    RectTransform() { AddKind(kKind); }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    [[nodiscard]] Rect rect() const;  // in own local space: x,y = −pivot × size
    [[nodiscard]] Vec2 Size() const;
    void SetSizeWithCurrentAnchors(Vec2 size);  // changes sizeDelta so that Size() == size
    // The same two within a parent of a known size (ParentSize()), for a caller that needs both: one walk up.
    [[nodiscard]] Vec2 SizeIn(Vec2 parentSize) const {
        return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    void SetSizeWithCurrentAnchors(Vec2 size, Vec2 parentSize);
    [[nodiscard]] Rect WorldRect() const;              // axis-aligned bounds in world (canvas) space
    const Mat4& WorldMatrixAndRect(Rect& rect) const;  // both from one walk up the parents (per-frame callers)
    // The same for this one and for `other`; one walk serves both when `other` is a parent of this one at any
    // height (a scroll view's viewport above its content).
    const Mat4& WorldMatrixAndRect(Rect& rect, const RectTransform& other, const Mat4*& otherWorld,
                                   Rect& otherRect) const;
    [[nodiscard]] Vec2 ParentSize() const;

    std::string_view TypeName() const override { return "RectTransform"; }

protected:
    [[nodiscard]] Vec3 EffectiveLocalPosition() const override;
    void SetEffectiveLocalPosition(Vec3 local) override;
    [[nodiscard]] Vec3 EffectiveLocalPositionIn(Vec2 parentSize, Vec2& ownSize) const override;

private:
    friend class Transform;
    // EffectiveLocalPositionIn without the virtual call; inline, as the world matrix check runs it for every node.
    [[nodiscard]] Vec3 PlacementIn(Vec2 ps, Vec2& ownSize) const {
        ownSize = SizeIn(ps);
        const Vec2 ref = AnchorReferenceIn(ps);
        return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition.z};
    }
    // Where the pivot sits before anchoredPosition: the parent's rect from its size, as rect() builds it; a plain
    // parent is an empty rect at its origin.
    [[nodiscard]] Vec2 AnchorReferenceIn(Vec2 ps) const {
        const auto* p = ComponentCast<const RectTransform>(parent());
        const Rect pr = p != nullptr ? Rect{-p->pivot.x * ps.x, -p->pivot.y * ps.y, ps.x, ps.y} : Rect{};
        return {pr.x + pr.width * Lerp(anchorMin.x, anchorMax.x, pivot.x),
                pr.y + pr.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    }
};

}  // namespace engine
