#pragma once
// Where the economy guide's pointing hand goes: its fingertip on an edge of the highlight frame, its body outside
// the frame, so it neither hides what the step points at nor the tip explaining it. Plain geometry in the guide
// layer's units (canvas units, y up), so tests need no scene.

#include "engine/Math.h"

struct GuideHandPose {
    engine::Vec2 fingertip{};  // where the hand node's origin goes
    float degrees = 0.0f;      // the hand's turn: 0 points up (the body below), 180 down, 90 left, -90 right
};

class GuideHandPlacement {
public:
    struct Hand {
        engine::Vec2 size{150.0f, 180.0f};  // the image, pointing up
        engine::Vec2 pivot{0.27f, 0.9f};    // the fingertip within it, 0..1 from the bottom left
    };
    static constexpr float kTouch = 6.0f;  // canvas units the fingertip reaches into the frame

    // The first side whose hand stays on screen and off the tip: away from the tip, then right, left, and the
    // tip's side last. `tip` with no width or height counts as no tip.
    [[nodiscard]] static GuideHandPose Place(engine::Rect frame, engine::Rect tip, engine::Rect screen,
                                             const Hand& hand);
    // The bounds of the hand's image in that pose.
    [[nodiscard]] static engine::Rect Body(const GuideHandPose& pose, const Hand& hand);
    [[nodiscard]] static bool Overlaps(engine::Rect a, engine::Rect b);  // sharing more than an edge
};
