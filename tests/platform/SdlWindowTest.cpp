// The window's event pump fed with injected SDL events: which touches become the one pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/ui/Redraw.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Pushes made-up SDL events onto the SDL queue of a hidden 200×200 window, then pumps and polls to
// see what comes out: pointer events for touches, and a redraw request for events that should
// cause one. The fixture pumps and polls once after opening, so leftovers from the opening don't
// mix with what a test pushes. The last test needs no window, as it checks only the arithmetic
// that shrinks a window to the usable screen area.
struct Touch {
    Uint32 type = SDL_FINGERDOWN;
    SDL_FingerID finger = 0;
    float x = 0.0f;  // 0..1 across the window
};

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, which creates the window on the platform prepared here.
        platform::DesktopPlatform::PrepareOffscreen();
        platform::WindowConfig config;
        config.width = 200;
        config.height = 200;
        config.hidden = true;
        config.vsync = false;
        ASSERT_TRUE(window_.Open(config)) << "no off-screen window (Mesa llvmpipe and EGL come from tools/deps.sh)";
        (void)window_.Pump();
        (void)window_.PollFrame();  // whatever opening the window queued
    }

    // The pointer events the pump makes of the touches, as "down@x" / "move@x" / "up@x" in window pixels.
    std::vector<std::string> Feed(const std::vector<Touch>& touches) {
        for (const Touch& t : touches) {
            SDL_Event e{};
            e.type = t.type;
            e.tfinger.type = t.type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = t.finger;
            e.tfinger.x = t.x;
            e.tfinger.y = 0.5f;
            // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
            // negative value on error. It copies the event, so the local can go out of scope.
            EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        (void)window_.Pump();
        std::vector<std::string> out;
        for (const engine::PointerEvent& p : window_.PollFrame().pointer) {
            const char* name = p.type == engine::PointerEventType::Down ? "down"
                               : p.type == engine::PointerEventType::Up ? "up"
                                                                        : "move";
            // Adding 0.5 before the cast rounds to the nearest pixel, so a product such as
            // 19.99999 still reads as 20. With a window 200 wide, a touch at 0.1 gives "down@20".
            out.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(p.position.x + 0.5f)));
        }
        return out;
    }

    platform::SdlWindow window_;
};

TEST_F(SdlWindowTest, OnlyTheFirstFingerDownSteersUntilItLifts) {
    constexpr Uint32 kDown = SDL_FINGERDOWN, kMove = SDL_FINGERMOTION, kUp = SDL_FINGERUP;
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        std::vector<std::string> pointer;
    };
    // The rows share one window, so each sequence lifts its fingers before the next row starts. In
    // the last row finger 5 goes down while finger 0 steers; it does not take over when 0 lifts,
    // so its later move and up give nothing.
    const Case cases[] = {
        {"a first finger whose id is not 0",
         {{kDown, 7, 0.1f}, {kMove, 7, 0.2f}, {kUp, 7, 0.3f}},
         {"down@20", "move@40", "up@60"}},
        {"a second finger while the first is down",
         {{kDown, 7, 0.1f}, {kDown, 8, 0.9f}, {kMove, 8, 0.8f}, {kMove, 7, 0.2f}, {kUp, 8, 0.8f}, {kUp, 7, 0.3f}},
         {"down@20", "move@40", "up@60"}},
        {"the next finger after the first has lifted",
         {{kDown, 7, 0.1f}, {kUp, 7, 0.1f}, {kDown, 9, 0.5f}, {kUp, 9, 0.5f}},
         {"down@20", "up@20", "down@100", "up@100"}},
        {"moves and ups of a finger that never went down here", {{kMove, 4, 0.5f}, {kUp, 4, 0.5f}}, {}},
        {"the first finger lifting while a second is still down",
         {{kDown, 0, 0.1f}, {kDown, 5, 0.9f}, {kUp, 0, 0.1f}, {kMove, 5, 0.7f}, {kUp, 5, 0.7f}},
         {"down@20", "up@20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole vectors checks order and count too, so an extra event from an ignored
        // finger fails the row.
        EXPECT_EQ(Feed(c.touches), c.pointer);
    }
}

TEST_F(SdlWindowTest, PlayerInputAndAnUncoveredWindowAskForAFrameOtherEventsDoNot) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool asks;
    };
    auto windowEvent = [](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    };
    auto plain = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // The user event is the baseline: it shows that pumping and polling alone ask for no frame.
    const Case cases[] = {
        {"nothing", plain(SDL_USEREVENT), false},
        {"uncovered", windowEvent(SDL_WINDOWEVENT_EXPOSED), true},
        {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true},
        {"a key", plain(SDL_KEYDOWN), true},
        {"the mouse moving", plain(SDL_MOUSEMOTION), true},
        {"a finger", plain(SDL_FINGERDOWN), true},
        {"typed text", plain(SDL_TEXTINPUT), true},
        {"a pad button", plain(SDL_CONTROLLERBUTTONDOWN), true},
        {"a pad stick drifting", plain(SDL_CONTROLLERAXISMOTION), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // After Reset a frame is needed, and MarkDrawn clears that, so the final check sees only
        // what this row's event caused. Without these steps a row that asks would leak into the
        // next.
        engine::Redraw::Reset();
        ASSERT_TRUE(engine::Redraw::IsNeeded()) << "nothing is on screen at first";
        engine::Redraw::MarkDrawn();
        // The table is const and SDL_PushEvent takes a non-const pointer, hence the copy.
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        (void)window_.Pump();
        (void)window_.PollFrame();
        EXPECT_EQ(engine::Redraw::IsNeeded(), c.asks);
    }
}

}  // namespace

namespace {

TEST(FitWindow, OnlyAWindowWhoseFrameDoesNotFitTheUsableAreaShrinksKeepingItsShape) {
    struct Case {
        const char* what;
        platform::WindowSize asked;
        // The frame sizes are the decorations' totals, taken off the usable area before the window
        // is fitted.
        int usableW, usableH, frameW, frameH;
        platform::WindowSize expected;
    };
    // The tighter axis sets the scale and fractions are cut off: 1000 - 60 leaves 940 high, and
    // 540 * 940 / 960 = 528.75 gives 528. When no positive area is left, as with 0 or 100 - 200,
    // the asked size comes back unchanged.
    const Case cases[] = {
        {"the default on a 1280×1024 screen", {540, 960}, 1280, 1024, 0, 0, {540, 960}},
        {"with a title bar that still fits", {540, 960}, 1280, 1024, 4, 34, {540, 960}},
        {"exactly the area", {540, 960}, 540, 960, 0, 0, {540, 960}},
        {"a title bar that does not fit", {540, 960}, 1280, 1000, 0, 60, {528, 940}},
        {"a laptop's 1366×728", {540, 960}, 1366, 728, 0, 0, {409, 728}},
        {"too wide", {1200, 600}, 1024, 768, 0, 0, {1024, 512}},
        {"too wide and too high, the width overflows more", {2000, 1100}, 1000, 1000, 0, 0, {1000, 550}},
        {"an unknown area", {540, 960}, 0, 0, 0, 0, {540, 960}},
        {"decorations larger than the area", {540, 960}, 100, 100, 200, 200, {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::FitWindow(c.asked, c.usableW, c.usableH, c.frameW, c.frameH), c.expected);
    }
}

}  // namespace
