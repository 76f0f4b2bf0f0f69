#pragma once
// A sprite drawn in a rectangle: simple, 9-sliced, tiled or filled (progress bars, radial timers).
//   FillShape()      the visible part as a fan polygon in normalised rect coordinates (0..1, origin bottom-left);
//                    points[0] is the fan centre; UVs equal the points for simple sprites. Empty: nothing drawn.
//   SlicedBorder()   9-slice insets in canvas units: the field `border` if set, else the sprite's from the catalog
//   SetNativeSize()  sizes the rect to the sprite's native size (unknown sprite: unchanged, logged)
//   DrawRect()       local rect after preserveAspect (simple and filled types)

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin values: Horizontal 0 left 1 right; Vertical 0 bottom 1 top; Radial90 0 bottom-left 1 top-left
// 2 top-right 3 bottom-right; Radial180 0 bottom 1 left 2 top 3 right; Radial360 0 bottom 1 right 2 top 3 left.

class Image : public Graphic {
public:
    std::string sprite;                  // = "" (plain colour quad); sprite asset name, e.g. "Sprites/btn_green"
    ImageType type = ImageType::Simple;  // prefab key "imageType"
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;                    // = 0; see the table above
    float fillAmount = 1.0f;               // = 1; 0..1, clamped on set
    bool fillClockwise = true;             // = true; radial methods
    bool fillCenter = true;                // = true; sliced: draw the middle
    bool preserveAspect = false;           // = false; simple/filled: fit the sprite's aspect inside the rect
    Vec4 border{};                         // = 0; 9-slice insets (left, bottom, right, top), overrides the sprite's
    float pixelsPerUnitMultiplier = 1.0f;  // = 1; sliced/tiled border scale
    // = false; an opaque backdrop (a loading screen): while it covers the whole screen at full alpha, the 3D
    // scene behind it is not drawn at all
    bool coversScene = false;

    // fill
    void SetFillAmount(float amount);  // clamps to 0..1
    [[nodiscard]] std::vector<Vec2> FillShape() const;
    void FillShapeInto(std::vector<Vec2>& out) const;  // the same into a reused buffer (cleared first)

    // geometry
    [[nodiscard]] Vec4 SlicedBorder() const;
    [[nodiscard]] Rect DrawRect() const;
    void SetNativeSize();
    [[nodiscard]] Vec2 PreferredSize() const override;  // the sprite's native size, else the rect size

    std::string_view TypeName() const override { return "Image"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
