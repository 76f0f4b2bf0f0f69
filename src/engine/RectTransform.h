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
    [[nodiscard]] Rect WorldRect() const;       // axis-aligned bounds in world (canvas) space
    [[nodiscard]] Vec2 ParentSize() const;

    std::string_view TypeName() const override { return "RectTransform"; }

protected:
    [[nodiscard]] Vec3 EffectiveLocalPosition() const override;
    void SetEffectiveLocalPosition(Vec3 local) override;
};

}  // namespace engine
