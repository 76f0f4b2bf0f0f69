#pragma once
// How many screen pixels one canvas unit covers. With ScaleWithScreenSize the factor blends the width and
// height ratios to the reference resolution in log space:
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so match 0 keeps the reference width on screen, 1 keeps the reference height, 0.5 splits the difference.
//   ComputeScaleFactor(screen)  the factor for a screen size (pure; tests, screen fitting)
//   scaleFactorNow()            for the current Screen size

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;  // = ScaleWithScreenSize
    Vec2 referenceResolution{1080.0f, 1920.0f};              // = 1080 × 1920 canvas units
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;     // = 0; 0 width … 1 height, clamped
    float scaleFactor = 1.0f;            // = 1; ConstantPixelSize
    float referencePixelsPerUnit = 100;  // = 100; sprites, for the renderer
    float physicalDpi = 96.0f;           // = 96; ConstantPhysicalSize: canvas units are 1/96 inch

    [[nodiscard]] float ComputeScaleFactor(Vec2 screenPixels) const;  // > 0; a zero screen gives 1
    [[nodiscard]] float scaleFactorNow() const;                       // for Screen::Size()

    std::string_view TypeName() const override { return "CanvasScaler"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
