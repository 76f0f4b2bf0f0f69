#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

class InputTest : public uitest::UiScene {};

TEST_F(InputTest, TapEdgesLastExactlyOneFrameAndHoldSpansTheDownFrame) {
    input->Tap({100, 200});
    struct Expect {
        bool down, held, up;
        int touches;
        TouchPhase phase;
    };
    // A tap takes two frames. In the release frame the button is no longer held, but the touch is
    // still counted so that its Ended phase can be seen; it is gone one frame later.
    const Expect frames[] = {
        {true, true, false, 1, TouchPhase::Began},
        {false, false, true, 1, TouchPhase::Ended},
        {false, false, false, 0, TouchPhase::Began},  // phase unused when no touch
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        Frame();
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].down);
        EXPECT_EQ(Input::GetMouseButton(0), frames[i].held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].up);
        EXPECT_EQ(Input::touchCount(), frames[i].touches);
        if (frames[i].touches > 0) {
            EXPECT_EQ(Input::GetTouch(0).phase, frames[i].phase);
        }
        // The position outlives the touch: the last frame has no touch and still reports the point
        // of the tap.
        EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
    }
}

TEST_F(InputTest, SwipeMovesEvenlyAndReportsMovedTouches) {
    // Three moves over (30, 60) are (10, 20) each. With the press before and the release after,
    // the swipe takes five frames.
    input->Swipe({0, 0}, {30, 60}, 3);
    Frame();  // down at the start
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        Frame();
        EXPECT_EQ(Input::mousePosition(), (Vec2{10.0f * i, 20.0f * i}));
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 20}));
    }
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, HeldStillPointerIsAStationaryTouch) {
    input->Press({5, 5});
    input->Idle(1);
    // The first frame is the press, the second the idle one. Only the second can report
    // Stationary, as the first reports Began.
    Frame(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, KeysAndPadButtonsHaveOneFrameEdges) {
    // Key takes two frames, down and then up. KeyDown plays in the third, the idle step in the
    // fourth and KeyUp in the fifth, which is what the five Frame() calls below step through.
    input->Key(KeyCode::PadA);
    input->KeyDown(KeyCode::LeftArrow);
    input->Idle(1);
    input->KeyUp(KeyCode::LeftArrow);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadA));
    EXPECT_TRUE(Input::GetKey(KeyCode::PadA));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::PadA));
    EXPECT_FALSE(Input::GetKey(KeyCode::PadA));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow)) << "held across an idle frame";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillGiveAHeldFrameAndAnUpFrame) {
    // What a fast click on a real mouse produces: both events in one poll.
    InputFrame both;
    both.pointer = {{PointerEventType::Down, {10, 10}, 0}, {PointerEventType::Up, {12, 10}, 0}};
    // The release must wait for the next frame. If both were applied at once, code that polls the
    // held state would miss the click.
    Input::Apply(both);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 10}));
    // An empty frame is enough to deliver the postponed release, along with its own position: x
    // moves from 10 to 12 only now.
    Input::Apply({});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{12, 10}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ReleaseWithoutPressIsNoEdge) {
    // The press began outside the window: the release alone must not look like the end of a tap.
    input->Release();
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, NoTouchIsNeverOverTheInterface) {
    MakeBox("Panel", canvas, {0, 0}, {1080, 1920});
    // Moving the mouse creates no touch. The call without an argument asks about the mouse and the
    // one with 0 about a touch, so only the press below changes the second answer.
    input->MoveTo(Screen({0, 0}));
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "the hovering mouse is over the panel";
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0)) << "but there is no touch";
    input->Press(Screen({0, 0}));
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
}

}  // namespace
