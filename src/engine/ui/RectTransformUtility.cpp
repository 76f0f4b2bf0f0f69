/*
 * Converts screen points to rect-local and canvas units; world space is taken to be pixels, so a
 * screen point is used directly as a world point with z 0.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    return rect.WorldRect().Contains(screen);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
    const Vec3 p = rect.InverseTransformPoint({screen.x, screen.y, 0.0f});
    // Checked before the write, so `local` keeps its old value when the result is false.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = {p.x, p.y};
    return true;
}

Vec2 RectTransformUtility::ScreenToCanvasUnits(const Canvas& canvas, Vec2 screen) {
    return screen / canvas.scaleFactor();
}

Vec2 RectTransformUtility::CanvasUnitsToScreen(const Canvas& canvas, Vec2 units) {
    return units * canvas.scaleFactor();
}

}  // namespace engine
