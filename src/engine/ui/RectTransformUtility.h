#pragma once
// Screen pixels <-> UI element space, for elements under a screen-space canvas (whose world space is pixels).
//   RectangleContainsScreenPoint          inside the element's world rect
//   ScreenPointToLocalPointInRectangle    screen point in the element's local units (pivot at 0,0)
//   WorldToScreenPoint / ScreenToCanvas   canvas world <-> pixels (identity for screen space; kept for clarity)

#include "engine/Math.h"

namespace engine {

class RectTransform;
class Canvas;

class RectTransformUtility {
public:
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);
    [[nodiscard]] static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                 Vec2& local);         // false: degenerate transform
    [[nodiscard]] static Vec2 ScreenToCanvasUnits(const Canvas& canvas, Vec2 screen);  // canvas units from bottom-left
    [[nodiscard]] static Vec2 CanvasUnitsToScreen(const Canvas& canvas, Vec2 units);
};

}  // namespace engine
