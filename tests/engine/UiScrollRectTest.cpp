/*
 * Drives a vertical scroll list and checks where its content comes to rest. Some tests set the
 * velocity or the normalized position directly and advance the list with Step; others queue a
 * swipe, play it with RunQueued and then let whole world frames run. Results are read from the
 * content's anchored y, the velocity and the measured bounds, and the expected numbers rest on the
 * fixture's starting position.
 */
#include <gtest/gtest.h>

#include <utility>

#include "UiTestScene.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 400×400 view over a 400×2000 column, scrolled to its top (content y -800); y 800 shows its bottom.
class UiScrollRectTest : public uitest::UiScene {
protected:
    void SetUp() override {
        // The base must run first: MakeBox reads its parent's transform, and canvas is null until
        // the base has made it.
        UiScene::SetUp();
        GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // With height 2000 and centre -800 the content spans -1800 to 200, so its top meets the
        // view's top at 200. It gets no Image, which leaves the view's own as the one under the
        // pointer.
        content = MakeBox("Content", view, {0, -800}, {400, 2000}, false)->rectTransform();
        scroll->content = content;
    }
    float Y() const { return content->anchoredPosition.y; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiScrollRectTest, NormalizedPositionRunsFromTopOneToBottomZero) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    // The travel is 1600 units, from -800 to 800, so 0.25 lies three quarters of the way down:
    // -800 + 0.75 × 1600 = 400.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 400.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);
}

TEST_F(UiScrollRectTest, InertiaDeceleratesByTheRatePerSecondAndStops) {
    // Each frame keeps 0.135^(1/60) ≈ 0.967 of the speed. Damping before moving sums to 1000/60 ×
    // 0.967/0.033 ≈ 491 units; moving first would give about 508, outside the tolerance.
    scroll->velocity = {0, 1000};
    int frames = 0;
    // The cap of 600 frames, ten seconds, keeps a velocity that never reaches exactly zero from
    // hanging the test.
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
    // Left to glide, this speed would carry the content far beyond the 1600 units available, so
    // the edge has to stop it.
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
    // Taken before the spring has had time to finish. Content that followed the finger one to one
    // would stand at -800 - 300 = -1100.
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
    Frame(10);
    EXPECT_GT(Y(), released);
    Frame(600);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
    EXPECT_LE(Y(), 800.0f + 0.5f);
    EXPECT_GT(changes, 5);
}

TEST_F(UiScrollRectTest, DisabledAxisNeverMoves) {
    input->Swipe(Screen({0, 0}), Screen({150, 0}), 4);
    RunQueued();
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(UiScrollRectTest, BoundsFollowEveryChangeOfContentOrViewAtOnce) {
    // Each case measures once (the view remembers the measurement), changes the content, the view or a parent,
    // and expects the next measurement, in the same frame, to see it. View 400×400 centred on its rect.
    struct Case {
        const char* name;
        void (*change)(RectTransform& view, RectTransform& content);
        // Expected rects in the view's own space, with x and y at the lower left corner: the
        // unchanged content starts at -800 - 1000 = -1800. Content smaller than the view is
        // widened to the view's size about its centre, so height 100 measures as 400, starting at
        // -800 - 200 = -1000.
        Rect view, content;
    };
    const Case cases[] = {
        {"content grew",
         [](RectTransform&, RectTransform& c) { c.sizeDelta.y = 2400; },
         {-200, -200, 400, 400},
         {-200, -2000, 400, 2400}},
        {"content scrolled",
         [](RectTransform&, RectTransform& c) { c.anchoredPosition.y = -700; },
         {-200, -200, 400, 400},
         {-200, -1700, 400, 2000}},
        {"content shrank below the view",
         [](RectTransform&, RectTransform& c) { c.sizeDelta.y = 100; },
         {-200, -200, 400, 400},
         {-200, -1000, 400, 400}},
        {"view grew",
         [](RectTransform& v, RectTransform&) {
             v.sizeDelta = {400, 600};
         },
         {-200, -300, 400, 600},
         {-200, -1800, 400, 2000}},
        {"content scaled",
         [](RectTransform&, RectTransform& c) {
             c.localScale = {1, 0.5f, 1};
         },
         {-200, -200, 400, 400},
         {-200, -1300, 400, 1000}},
        {"view moved with its content",
         [](RectTransform& v, RectTransform&) {
             // The content is a child and moves along, so nothing changes relative to the view.
             v.anchoredPosition = {50, 70};
         },
         {-200, -200, 400, 400},
         {-200, -1800, 400, 2000}},
        {"nothing changed", [](RectTransform&, RectTransform&) {}, {-200, -200, 400, 400}, {-200, -1800, 400, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one scene, so every property that a case may change is put back first.
        content->sizeDelta = {400, 2000};
        content->anchoredPosition = {0, -800};
        content->localScale = {1, 1, 1};
        RectTransform* view = scroll->gameObject()->rectTransform();
        view->sizeDelta = {400, 400};
        view->anchoredPosition = {0, 0};
        Rect v{}, b{};
        scroll->MeasureBounds(v, b);
        // Confirms the reset and leaves a remembered measurement behind, which the change below
        // must make stale.
        ASSERT_NEAR(b.y, -1800.0f, 1e-3f);
        c.change(*view, *content);
        scroll->MeasureBounds(v, b);
        const Rect alone = scroll->ContentBounds();
        for (const auto& [got, want] : {std::pair{v, c.view}, std::pair{b, c.content}, std::pair{alone, c.content}}) {
            EXPECT_NEAR(got.x, want.x, 1e-3f);
            EXPECT_NEAR(got.y, want.y, 1e-3f);
            EXPECT_NEAR(got.width, want.width, 1e-3f);
            EXPECT_NEAR(got.height, want.height, 1e-3f);
        }
    }
}

}  // namespace
