/*
 * Turns a screen size into pixels per canvas unit according to the scale mode. Unusable input,
 * such as a zero screen, reference or DPI, falls back to 1, so callers can divide by the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/Screen.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0.0f ? scaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize:
            return physicalDpi > 0.0f && Screen::dpi > 0.0f ? Screen::dpi / physicalDpi : 1.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Keeps the ratios below finite and positive, which log2 needs.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float rx = screen.x / referenceResolution.x;
    const float ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area on screen: 2160 × 1920 against 1080
            // × 1920 gives 1, where Shrink gives 2.
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space makes a match of 0.5 treat "twice as wide" and "half as tall" evenly.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For ratios 2 and 1 at match 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41 rather
    // than 1.5.
    return std::exp2(Lerp(std::log2(rx), std::log2(ry), match));
}

float CanvasScaler::scaleFactorNow() const {
    return ComputeScaleFactor(Screen::Size());
}

void CanvasScaler::Visit(FieldVisitor& v) {
    VisitEnum(v, "uiScaleMode", uiScaleMode);
    v.Field("referenceResolution", referenceResolution);
    VisitEnum(v, "screenMatchMode", screenMatchMode);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleFactor", scaleFactor);
    v.Field("referencePixelsPerUnit", referencePixelsPerUnit);
    v.Field("physicalDpi", physicalDpi);
}

}  // namespace engine
