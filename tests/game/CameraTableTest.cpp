/*
 * Checks two static functions against tables of inputs and exact answers: one turns a level number
 * and three floor extents into a field of view and a background scale, the other turns text into a
 * level number. Both answer with an optional, so a refused input shows up as an expected nullopt.
 * Neither test builds a scene or ticks a world.
 */
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/GameScene.h"

namespace {

using Frame = GameManager::CameraFrame;

TEST(CameraTable, FloorExtentPicksFieldOfViewAndBackgroundScale) {
    struct Case {
        int realLevel, xmax, xmin, ymax;
        std::optional<Frame> expected;
    };
    // Neighbouring rows change few inputs to pin down the edges: at level 20 with Xmax 7 and Ymax
    // 10, Xmin 1 gives 48 and Xmin 2 gives 43.
    const Case cases[] = {
        {1, 8, 2, 13, Frame{33.0f, {8, 9}}},  // the first level always frames the same way
        {5, 6, 2, 9, Frame{32.7f, {8, 9}}},
        {10, 7, 2, 9, Frame{38.0f, {7, 8}}},
        {7, 8, 2, 9, std::nullopt},
        {11, 6, 1, 11, Frame{38.0f, {7, 8}}},
        {11, 6, 1, 10, Frame{32.7f, {8, 9}}},
        {20, 7, 3, 11, Frame{38.3f, {7, 8}}},
        {20, 7, 1, 10, Frame{48.0f, {5.5f, 6.5f}}},
        {20, 7, 2, 10, Frame{43.0f, {6, 7}}},  // Ymax 10 with Xmin 2 falls through
        {20, 7, 1, 11, Frame{48.0f, {5.5f, 6.5f}}},
        {20, 7, 2, 12, Frame{43.0f, {6, 7}}},
        {30, 8, 1, 10, Frame{52.5f, {5, 6}}},
        {30, 8, 2, 10, Frame{48.0f, {5.5f, 6.5f}}},
        {30, 8, 2, 12, Frame{48.0f, {5.5f, 6.5f}}},
        {30, 8, 3, 11, Frame{52.8f, {5, 6}}},
        {30, 8, 2, 13, Frame{52.8f, {5, 6}}},
        {30, 8, 2, 9, std::nullopt},
        {30, 5, 1, 9, std::nullopt},
        {30, 9, 1, 13, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.realLevel << " xmax " << c.xmax << " xmin " << c.xmin
                                        << " ymax " << c.ymax);
        EXPECT_EQ(GameManager::CameraFrameFor(c.realLevel, c.xmax, c.xmin, c.ymax), c.expected);
    }
}

TEST(GameSceneLevelChoice, OnlyWholeNumbersFromOneAreLevelNumbers) {
    // 0 and -3 are whole numbers below the range and 99999999999 does not fit a 32-bit int. " 3"
    // must be refused although std::stoi would skip the space.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"229", 229},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {" 3", std::nullopt},
        {"2.5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GameScene::ParseLevelChoice(text), expected);
    }
}

}  // namespace
