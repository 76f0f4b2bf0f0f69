#pragma once
// Base of everything drawn in a canvas (Image, Text). Holds what the renderer needs beyond the subclass data:
// colour, material name, the tint a Selectable applies, and the raycast flag.
//   DrawColor()       colour × tint × CanvasGroup alpha: what the renderer uses
//   Raycast(screen)   whether a screen point hits this graphic (rect, masks, groups checked by EventSystem)
//   PreferredSize()   natural size for layout groups and content size fitters (canvas units)

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Behaviour {
public:
    // family (see ComponentCast)
    static constexpr ComponentKind kKind = ComponentKind::Graphic;
    using KindOwner = Graphic;
    Graphic() { AddKind(kKind); }

    // look
    Color color = Color::White();  // = white; linear 0..1
    std::string material;          // = "" default; a material asset name, e.g. "shader/gray"
    bool raycastTarget = true;     // = true; false: never hit by pointer raycasts

    // tint set by Selectable transitions (not saved); the renderer multiplies it in
    Color tint = Color::White();
    void SetAlpha(float a) { color.a = a; }  // 0..1 (fade tweens)

    // queries
    [[nodiscard]] RectTransform* rectTransform() const;  // nullptr on a plain transform
    [[nodiscard]] Canvas* canvas() const;                // nearest canvas, nullptr outside one
    [[nodiscard]] Color DrawColor() const;
    [[nodiscard]] virtual bool Raycast(Vec2 screenPosition) const;  // inside a world rect with area
    [[nodiscard]] virtual Vec2 PreferredSize() const;               // = the rect's current size

    std::string_view TypeName() const override { return "Graphic"; }
    void Visit(FieldVisitor& v) override;  // color, material, raycastTarget
};

}  // namespace engine
