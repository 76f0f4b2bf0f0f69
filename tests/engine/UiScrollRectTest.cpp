/*
 * Drives a vertical scroll view in two ways and watches the content's y position. Some tests set
 * the velocity and call Step directly with a fixed time step, which isolates the motion from
 * input. The others queue a swipe, play it through whole world frames with RunQueued, then run
 * further frames to see what happens after release.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 400×400 view over a 400×2000 column, scrolled to its top (content y -800); y 800 shows its bottom.
class UiScrollRectTest : public uitest::UiScene {
protected:
    void SetUp() override {
        // The base must run first, since it creates the canvas that the view is attached to. The
        // content can travel (2000 - 400) / 2 = 800 either way from the centre.
        UiScene::SetUp();
        GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = MakeBox("Content", view, {0, -800}, {400, 2000}, false)->rectTransform();
        scroll->content = content;
    }
    float Y() const { return content->anchoredPosition.y; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiScrollRectTest, NormalizedPositionRunsFromTopOneToBottomZero) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The full travel is 1600, so 0.25 lies at 800 - 0.25 × 1600 = 400.
    EXPECT_NEAR(Y(), 400.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);
}

TEST_F(UiScrollRectTest, InertiaDeceleratesByTheRatePerSecondAndStops) {
    scroll->velocity = {0, 1000};
    int frames = 0;
    // The frame cap ends the loop even if the velocity never reaches zero.
    while (scroll->velocity.y != 0.0f && frames < 600) {
        scroll->Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(scroll->velocity.y, 0.0f);
    EXPECT_LT(frames, 400) << "settles in a few seconds";
    // 1000 u/s keeping 13.5 % per second glides about 1000 / ln(1 / 0.135) ≈ 500 units.
    EXPECT_NEAR(Y() + 800.0f, 491.0f, 10.0f);
}

TEST_F(UiScrollRectTest, ClampedFlingStopsExactlyAtTheEdge) {
    scroll->movementType = MovementType::Clamped;
    // Unhindered, this speed would glide about 10000 units, far past the 1600 available, so only
    // the edge can stop it.
    scroll->velocity = {0, 20000};
    for (int i = 0; i < 600; ++i) scroll->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Y(), 800.0f);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(UiScrollRectTest, ElasticOverscrollSpringsBackAfterRelease) {
    // Pull the top of the list down by 300 pixels: the content follows less than the finger.
    input->Swipe(Screen({0, 0}), Screen({0, -300}), 6);
    RunQueued();
    // Following the finger fully would put the content at -800 - 300 = -1100, so the released
    // position must lie between that and the edge.
    const float released = Y();
    EXPECT_LT(released, -800.0f);
    EXPECT_GT(released, -1100.0f) << "rubber band resists the pull";
    Frame(120);
    EXPECT_NEAR(Y(), -800.0f, 0.5f);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(UiScrollRectTest, FlingThroughThePointerKeepsMovingAfterReleaseAndReportsChanges) {
    int changes = 0;
    scroll->onValueChanged.AddListener([&changes](Vec2) { ++changes; });
    input->Swipe(Screen({0, 0}), Screen({0, 200}), 4);
    RunQueued();
    const float released = Y();
    EXPECT_GT(scroll->velocity.y, 0.0f);
    // A short run shows that motion continues after release; the 600 frames below, ten seconds,
    // let it come to rest.
    Frame(10);
    EXPECT_GT(Y(), released);
    Frame(600);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
    EXPECT_LE(Y(), 800.0f + 0.5f);
    EXPECT_GT(changes, 5);
}

TEST_F(UiScrollRectTest, DisabledAxisNeverMoves) {
    input->Swipe(Screen({0, 0}), Screen({150, 0}), 4);
    // The fixture turns the horizontal axis off, so a sideways drag of 150 pixels must leave x at
    // exactly zero.
    RunQueued();
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
}

}  // namespace
