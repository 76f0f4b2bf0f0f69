// The celebration after a win, as it shows in a real window: the fireworks burst around the maze, and the ball
// lifted for its spin leaves its shadow on its cell, so the rise reads as a rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Harness.h"
#include "engine/PlayerPrefs.h"
#include "game/ParTip.h"
#include "platform/gl/SpriteLoader.h"

namespace {

// Places as parts of the screen's width and height: the window is shrunk to fit the display it opens on.
// Level 1 is won by up, right, down; the last slide ends on the cell drawn around (373, 673) of 540×960.
constexpr float kCellX = 373.0f / 540.0f, kCellY = 673.0f / 960.0f;
constexpr float kHalfCell = 21.0f / 960.0f;

float Luma(const platform::Pixels& px, float fx, float fy) {
    const int x = static_cast<int>(fx * static_cast<float>(px.width));
    const int y = static_cast<int>(fy * static_cast<float>(px.height));  // from the top
    const std::size_t i = (static_cast<std::size_t>(y) * px.width + x) * 4;
    return (0.2126f * px.rgba[i] + 0.7152f * px.rgba[i + 1] + 0.0722f * px.rgba[i + 2]) / 255.0f;
}

// The share of bright pixels in the band between the level caption and the maze, where nothing bright is drawn
// otherwise.
float BrightAboveTheMaze(const platform::Pixels& px) {
    int n = 0, all = 0;
    for (int y = px.height * 170 / 960; y < px.height * 330 / 960; ++y)
        for (int x = 0; x < px.width; ++x, ++all) {
            const std::size_t i = (static_cast<std::size_t>(y) * px.width + x) * 4;
            n += 0.2126f * px.rgba[i] + 0.7152f * px.rgba[i + 1] + 0.0722f * px.rgba[i + 2] > 0.55f * 255.0f ? 1 : 0;
        }
    return all > 0 ? static_cast<float>(n) / static_cast<float>(all) : 0.0f;
}

}  // namespace

TEST(WinCelebration, FireworksBurstAboveTheMazeAndTheLiftedBallLeavesItsShadowOnItsCell) {
    Harness h;
    // A player who has seen the one-time card on the caption's pictures: it would stand over the maze for 8 s of
    // this real-time run.
    ASSERT_TRUE(engine::PlayerPrefs::Open(h.Path("prefs.sqlite")));
    engine::PlayerPrefs::SetInt(ParTip::kIntroSeenKey, 1);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Close();
    const std::string shot = h.Path("shot");
    // Screenshots in game time (a window's frames are not fixed steps): before the win, at the top of the rise,
    // then every 0.4 s from 1 s after the last slide ended (it takes 0.28 s), while the fireworks may show.
    // The maze shows 4.4 s in, and the level is won above par (a wasted down and up), so no crown card shows over
    // the band the fireworks must light.
    std::string script =
        "wait 6\nkey up\nwait 0.4\nkey down\nwait 0.4\nkey up\nwait 0.4\nkey right\nwait 0.4\n"
        "screenshot " +
        shot + "_before.png\n" + "key down\nwait 0.75\nscreenshot " + shot + "_up.png\nwait 0.53\n";
    const char* times[] = {"1.0", "1.4", "1.8"};
    for (const char* t : times) script += "screenshot " + shot + "_" + t + ".png\nwait 0.4\n";
    const RunResult r = h.RunWindowed(
        {"--proxy", "empty", "--clock", "2026-12-23T09:00:00", "--width", "540", "--height", "960"}, script + "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

    const platform::Pixels before = platform::SpriteLoader::Load(shot + "_before.png", 0, 0);
    ASSERT_FALSE(before.placeholder);
    EXPECT_LT(BrightAboveTheMaze(before), 0.001f) << "the band is dark before the win";
    float mostBright = 0.0f;
    for (const char* t : times) {
        const platform::Pixels px = platform::SpriteLoader::Load(shot + "_" + t + ".png", 0, 0);
        ASSERT_FALSE(px.placeholder) << t;
        mostBright = std::max(mostBright, BrightAboveTheMaze(px));
    }
    EXPECT_GT(mostBright, 0.02f) << "no firework showed from 1 to 1.8 s after the last slide";

    // The paint of the cell, a little off its centre, against its centre under the shadow.
    const platform::Pixels up = platform::SpriteLoader::Load(shot + "_up.png", 0, 0);
    ASSERT_FALSE(up.placeholder);
    EXPECT_LT(Luma(up, kCellX, kCellY), Luma(up, kCellX, kCellY - kHalfCell) - 0.08f)
        << "the lifted ball leaves no shadow on its cell";
}
