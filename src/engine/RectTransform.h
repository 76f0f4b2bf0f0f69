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
    void SetSizeWithCurrentAnchors(Vec2 size);         // changes sizeDelta so that Size() == size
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
    [[nodiscard]] Vec2 SizeIn(Vec2 parentSize) const;
    [[nodiscard]] Vec2 AnchorReferenceIn(Vec2 parentSize) const;  // where the pivot sits before anchoredPosition
};

}  // namespace engine
