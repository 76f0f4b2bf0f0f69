// The guide's hand beside the highlight: never over the tip, never over the middle of what it points at, always
// on screen, its fingertip on the frame's edge.
#include <gtest/gtest.h>

#include "ui/GuideHandPlacement.h"

namespace guide_hand_placement_test {

constexpr engine::Rect kScreen{-540.0f, -960.0f, 1080.0f, 1920.0f};

TEST(GuideHandPlacement, TheHandTouchesTheFrameFromASideThatLeavesTheTipAndTheTargetClear) {
    struct Case {
        const char* what;
        engine::Rect frame;
        engine::Rect tip;
        float degrees;  // the side expected
    };
    const Case cases[] = {
        // the tab row high up, its tip below it: from above
        {"tip below", {-440.0f, 620.0f, 880.0f, 150.0f}, {-430.0f, 445.0f, 860.0f, 150.0f}, 180.0f},
        // a card low down, its tip above it: from below
        {"tip above", {-426.0f, -600.0f, 852.0f, 340.0f}, {-430.0f, -255.0f, 860.0f, 150.0f}, 0.0f},
        // the back button in the top corner, nothing above it on screen, its tip below: from the right
        {"no room above", {-505.0f, 830.0f, 140.0f, 110.0f}, {-430.0f, 655.0f, 860.0f, 150.0f}, 90.0f},
        // no tip at all: from below
        {"no tip", {-505.0f, 830.0f, 140.0f, 110.0f}, {}, 0.0f},
    };
    const GuideHandPlacement::Hand hand;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GuideHandPose pose = GuideHandPlacement::Place(c.frame, c.tip, kScreen, hand);
        EXPECT_EQ(pose.degrees, c.degrees);
        const engine::Rect body = GuideHandPlacement::Body(pose, hand);
        EXPECT_FALSE(GuideHandPlacement::Overlaps(body, c.tip));
        EXPECT_GE(body.x, kScreen.x);
        EXPECT_LE(body.x + body.width, kScreen.x + kScreen.width);
        EXPECT_GE(body.y, kScreen.y);
        EXPECT_LE(body.y + body.height, kScreen.y + kScreen.height);
        // Only the fingertip reaches in: the middle half of the frame, where its words are, stays clear.
        const engine::Rect middle{c.frame.x + c.frame.width / 4.0f, c.frame.y + c.frame.height / 4.0f,
                                  c.frame.width / 2.0f, c.frame.height / 2.0f};
        EXPECT_FALSE(GuideHandPlacement::Overlaps(body, middle));
        EXPECT_TRUE(c.frame.Contains(pose.fingertip));
    }
}

}  // namespace guide_hand_placement_test
