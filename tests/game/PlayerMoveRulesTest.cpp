/*
 * Checks the rules of one swipe: which pointer travel counts as a direction, and how far the ball
 * then slides and what it paints. The slide tests draw a maze with MapFromRows, run
 * PlayerMove::Walk and compare the returned cell and the cell codes left in the map. Walk changes
 * the map it is given, so paint from one call is still there for the next. The last test plays a
 * solver's answer move by move.
 */
#include <gtest/gtest.h>

#include "MazeTestUtil.h"
#include "game/PlayerMove.h"

namespace {

using maze::Direction;

TEST(PlayerMoveSwipe, OnlyFrameTravelPastFourPixelsWithinFortyFiveDegreesOfAnAxisMoves) {
    struct Case {
        engine::Vec3 from, to;
        std::optional<Direction> expected;
        const char* why;
    };
    // The threshold applies to the straight-line length, not to one axis: (-3, -4) is 5 long and
    // moves, though neither part exceeds 4, while (2, 2) is about 2.8 long and does not.
    const Case cases[] = {
        {{100, 100, 0}, {100, 110, 0}, Direction::Up, "screen up is +y"},
        {{100, 100, 0}, {100, 90, 0}, Direction::Down, "down"},
        {{100, 100, 0}, {90, 100, 0}, Direction::Left, "left"},
        {{100, 100, 0}, {110, 100, 0}, Direction::Right, "right"},
        {{100, 100, 0}, {104, 100, 0}, std::nullopt, "exactly 4 pixels is not enough"},
        {{100, 100, 0}, {104.1f, 100, 0}, Direction::Right, "just over 4 pixels"},
        {{100, 100, 0}, {102, 102, 0}, std::nullopt, "a slow diagonal drag under the threshold"},
        {{100, 100, 0}, {120, 120, 0}, std::nullopt, "an exact 45-degree diagonal"},
        {{100, 100, 0}, {80, 80, 0}, std::nullopt, "an exact diagonal the other way"},
        {{100, 100, 0}, {120, 119, 0}, Direction::Right, "just under 45 degrees off the x axis"},
        {{100, 100, 0}, {119, 120, 0}, Direction::Up, "just under 45 degrees off the y axis"},
        {{100, 100, 0}, {97, 96, 0}, Direction::Down, "length 5, mostly down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(PlayerMove::SwipeDirection(c.from, c.to), c.expected);
    }
}

TEST(PlayerMoveSlide, StopsBeforeTheWallAndPaintsTheStartAndEveryCellPassed) {
    struct Case {
        Direction dir;
        maze::GridCell end;
        int painted;
    };
    const Case cases[] = {
        {Direction::Right, {4, 3}, 4},  // three cells passed paint four
        {Direction::Down, {1, 1}, 3},
        {Direction::Up, {1, 3}, 1},    // wall right above: a bump paints only the start
        {Direction::Left, {1, 3}, 1},  // the grid edge behaves like a wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(maze::ToString(c.dir)));
        // Drawn afresh for each case, since Walk paints it. The top row is y 4, which puts the
        // ball at (1, 3); 8 of the 30 cells are floor, leaving 22 walls.
        Map map = MapFromRows({"######", "#o...#", "#.#..#", "#.####", "######"});
        EXPECT_EQ(PlayerMove::Walk(map, {1, 3}, c.dir), c.end);
        EXPECT_EQ(map.Count(Map::kPainted), c.painted);
        EXPECT_EQ(map.At({1, 3}), Map::kPainted);
        EXPECT_EQ(map.Count(Map::kWall), 22) << "walls never change";
    }
}

TEST(PlayerMoveSlide, EdgeOfTheGridStopsASlideWithoutAWall) {
    Map map = MapFromRows({"o..", "..."});
    EXPECT_EQ(PlayerMove::Walk(map, {0, 1}, Direction::Right), (maze::GridCell{2, 1}));
    EXPECT_EQ(PlayerMove::Walk(map, {2, 1}, Direction::Down), (maze::GridCell{2, 0}));
}

TEST(PlayerMoveSlide, AfterABumpNoCellHoldsTheBallButItsCellIsStillKnown) {
    Map map = MapFromRows({"###", "#o#", "#.#", "###"});
    ASSERT_EQ(PlayerMove::FindBallCell(map), (maze::GridCell{1, 2}));
    EXPECT_EQ(PlayerMove::Walk(map, {1, 2}, Direction::Up), (maze::GridCell{1, 2}));
    // Walk painted over the ball's code without setting it anywhere else, so the caller has to
    // keep the returned cell.
    EXPECT_FALSE(PlayerMove::FindBallCell(map).has_value());
    EXPECT_EQ(map.Count(Map::kFloor), 1) << "the bump painted only the start cell";
}

TEST(PlayerMoveSlide, PlayingTheSolverMovesLeavesNoUnpaintedFloor) {
    Map map = MapFromRows({"#######", "#o....#", "#.###.#", "#.....#", "#######"});
    const auto moves = maze::SolveLevel(map.ToLevelGrid());
    ASSERT_TRUE(moves.has_value());
    maze::GridCell ball = *PlayerMove::FindBallCell(map);
    for (std::size_t i = 0; i < moves->size(); ++i) {
        // Floor must remain before each move, so the level is won by the last move and not
        // earlier.
        EXPECT_GT(map.Count(Map::kFloor), 0) << "won before the last move";
        const maze::GridCell end = PlayerMove::Walk(map, ball, (*moves)[i]);
        // Walk has already painted the end cell, so marking it as the ball leaves the floor count
        // unchanged.
        map.Set(end, Map::kBall);
        ball = end;
    }
    EXPECT_EQ(map.Count(Map::kFloor), 0);
}

}  // namespace
