#pragma once
// What the UI renderer draws this frame, back to front: every enabled graphic under an active screen-space
// canvas, with its screen corners, clip rectangle and final colour. Builds after Canvas::ForceUpdateCanvases,
// so layout is current. Order: canvases by sortingOrder (nested overrideSorting canvases by their own), equal
// orders by the order canvases were enabled, then depth-first in sibling order (children over parents).
//   Build()   the list; pointers are valid for the current frame only

#include <array>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Graphic;

struct UiDrawItem {
    const Graphic* graphic = nullptr;  // Image or Text; cast by TypeName()/dynamic_cast
    std::array<Vec2, 4> corners{};     // screen pixels: bottom-left, bottom-right, top-right, top-left of rect()
    std::optional<Rect> clip;          // screen pixels, from Mask/RectMask2D above; empty = unclipped
    Color color = Color::White();      // Graphic::DrawColor(): colour × tint × group alpha
    int sortingOrder = 0;
    bool maskShapeOnly = false;  // a Mask's own graphic with showMaskGraphic off: stencil, not drawn
};

class UiDrawList {
public:
    [[nodiscard]] static std::vector<UiDrawItem> Build();
};

}  // namespace engine
