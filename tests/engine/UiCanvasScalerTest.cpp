/*
 * Checks how a canvas scales to the screen size, first as bare arithmetic on a CanvasScaler and
 * then through a live canvas. The factor sets how many pixels one canvas unit covers, so the root
 * rect is the screen size divided by it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {

TEST(UiCanvasScaler, ScaleFactorBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        const char* screen;
        Vec2 size;
        float match;
        float expected;
    };
    const Case cases[] = {
        {"9:16", {1080, 1920}, 0.0f, 1.0f},          {"9:16", {1080, 1920}, 0.5f, 1.0f},
        {"9:16", {1080, 1920}, 1.0f, 1.0f},          {"9:19.5", {1080, 2340}, 0.0f, 1.0f},
        {"9:19.5", {1080, 2340}, 0.5f, 1.10397f},    {"9:19.5", {1080, 2340}, 1.0f, 1.21875f},
        {"3:4", {1536, 2048}, 0.0f, 1.42222f},       {"3:4", {1536, 2048}, 0.5f, 1.23168f},
        {"3:4", {1536, 2048}, 1.0f, 1.06667f},       {"16:9", {1920, 1080}, 0.0f, 1.77778f},
        {"16:9", {1920, 1080}, 0.5f, 1.0f},          {"16:9", {1920, 1080}, 1.0f, 0.5625f},
        {"720p tall", {720, 1280}, 0.5f, 0.666667f},
    };
    CanvasScaler scaler;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " match " + std::to_string(c.match));
        scaler.matchWidthOrHeight = c.match;
        // The factor is the width ratio to the power 1 - match, times the height ratio to the
        // power match. For 1536 × 2048 against 1080 × 1920 the ratios are 1.42222 and 1.06667, and
        // at 0.5 the root of their product is 1.23168.
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.size), c.expected, 1e-4f);
    }
}

TEST(UiCanvasScaler, DegenerateInputGivesScaleOne) {
    CanvasScaler scaler;
    EXPECT_EQ(scaler.ComputeScaleFactor({0, 0}), 1.0f);
    scaler.referenceResolution = {0, 1920};
    EXPECT_EQ(scaler.ComputeScaleFactor({1080, 1920}), 1.0f);
}

class UiCanvasTest : public uitest::UiScene {};

TEST_F(UiCanvasTest, RootRectCoversTheScreenInCanvasUnits) {
    Screen::SetResolution(1080, 2340);
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;
    Canvas::ForceUpdateCanvases();
    const RectTransform* rt = canvas->rectTransform();
    // Matching height gives 2340 / 1920 = 1.21875, so the height stays 1920 units and the width
    // shrinks to about 886.
    EXPECT_NEAR(rt->Size().x, 1080.0f / 1.21875f, 0.01f);
    EXPECT_NEAR(rt->Size().y, 1920.0f, 0.01f);
    const Rect world = rt->WorldRect();  // world space of a screen canvas is pixels
    EXPECT_NEAR(world.x, 0.0f, 0.01f);
    EXPECT_NEAR(world.y, 0.0f, 0.01f);
    EXPECT_NEAR(world.width, 1080.0f, 0.01f);
    EXPECT_NEAR(world.height, 2340.0f, 0.01f);
}

}  // namespace
