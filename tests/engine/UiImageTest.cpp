/*
 * Checks how a filled image turns its fill settings into a polygon in unit coordinates, and how an
 * image takes its size, border and aspect from the sprite catalog. The polygon tests need no
 * scene: they set fields on a bare image, call FillShape and measure the result by area and
 * bounding box, which together pin down both the amount and the place. The catalog tests run on
 * the scene fixture, register a sprite first, then read sizes back through the object's rect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiTestScene.h"
#include "engine/Debug.h"
#include "engine/ui/SpriteCatalog.h"

using namespace engine;

namespace {

// Shoelace formula: the cross products of neighbouring corners sum to twice the signed area, and
// fabs makes the winding irrelevant. The modulo closes the polygon from the last point to the
// first. The unit square sums to 2 and gives 1; an empty list gives 0.
float FanArea(const std::vector<Vec2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

// The box starts inverted (min 1, max 0) so that the first point sets it. This works only for
// points within 0 to 1, and an empty list yields a negative size.
Rect Bounds(const std::vector<Vec2>& p) {
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (const Vec2 v : p) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(UiImage, FillShapeCoversTheFilledShareFromTheOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Rect bounds;  // of the visible part, normalised
    };
    // Y runs upwards here, so a quarter clockwise from the bottom covers the lower left. The
    // eighth has the same bounds as that quarter but half its area, 0.125: a triangle, which only
    // the area check can tell apart.
    const Case cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0, 0, 0.3f, 1}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.7f, 0, 0.3f, 1}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.4f, 0.4f, {0, 0.6f, 1, 0.4f}},
        {"radial360 bottom clockwise", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},
        {"radial360 bottom counter", FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.5f, 0, 0.5f, 0.5f}},
        {"radial360 top half", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},
        {"radial360 eighth", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0, 0, 0.5f, 0.5f}},
        {"radial360 three quarters", FillMethod::Radial360, 0, true, 0.75f, 0.75f, {0, 0, 1, 1}},
        {"radial90 bottom-left", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0, 0, 1, 1}},
        {"radial180 bottom", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
    };
    Image image;
    image.type = ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const std::vector<Vec2> shape = image.FillShape();
        EXPECT_NEAR(FanArea(shape), c.area, 1e-4f);
        const Rect b = Bounds(shape);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-4f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-4f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-4f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-4f);
    }
}

TEST(UiImage, EmptyAndFullFillsAreNothingAndTheWholeRect) {
    Image image;
    image.type = ImageType::Filled;
    image.SetFillAmount(-2.0f);
    EXPECT_TRUE(image.FillShape().empty());
    image.SetFillAmount(7.0f);
    // The setter limits the stored amount, so 7 is kept as 1, and -2 above gives no polygon at
    // all.
    EXPECT_EQ(image.fillAmount, 1.0f);
    EXPECT_NEAR(FanArea(image.FillShape()), 1.0f, 1e-6f);
}

class UiImageSceneTest : public uitest::UiScene {};

TEST_F(UiImageSceneTest, NativeSizeAndBorderComeFromTheSpriteCatalog) {
    SpriteCatalog::Set("Sprites/btn", SpriteInfo{{240, 96}, {20, 10, 20, 10}});
    GameObject* go = MakeBox("Btn", canvas, {0, 0}, {10, 10});
    auto* image = go->GetComponent<Image>();
    image->sprite = "Sprites/btn";
    image->SetNativeSize();
    EXPECT_EQ(go->rectTransform()->Size(), (Vec2{240, 96}));
    EXPECT_EQ(image->SlicedBorder(), (Vec4{20, 10, 20, 10}));
    image->pixelsPerUnitMultiplier = 2.0f;
    // The multiplier divides the border: 20 / 2 = 10 and 10 / 2 = 5.
    EXPECT_EQ(image->SlicedBorder(), (Vec4{10, 5, 10, 5}));
    LogCapture log;
    image->sprite = "Sprites/unknown";
    image->SetNativeSize();
    EXPECT_TRUE(log.Contains("UI: no size known for sprite 'Sprites/unknown'"));
    // A sprite without a catalog entry is logged and the earlier size stays.
    EXPECT_EQ(go->rectTransform()->Size(), (Vec2{240, 96}));
    SpriteCatalog::Clear();
}

TEST_F(UiImageSceneTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    SpriteCatalog::Set("Sprites/wide", SpriteInfo{{200, 100}, {}});
    GameObject* go = MakeBox("Icon", canvas, {0, 0}, {100, 100});
    auto* image = go->GetComponent<Image>();
    image->sprite = "Sprites/wide";
    image->preserveAspect = true;
    const Rect r = image->DrawRect();
    // The sprite is twice as wide as high, so width is the limit: 100 wide gives 100 / 2 = 50
    // high, and half of that lies below the pivot.
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 50);
    EXPECT_FLOAT_EQ(r.y, -25) << "centred by the pivot";
    SpriteCatalog::Clear();
}

}  // namespace
