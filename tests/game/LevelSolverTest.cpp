/*
 * Compares the level solver with a simple breadth-first search that is easy to trust by reading.
 * Hand-made levels have their expected swipe count confirmed by that search first, and random
 * small grids then compare both from the start and from half-played states. The solver's answers
 * are also replayed to see that they paint the floor. Both sides use FindStopCell to move the
 * ball, so an error there would not show up in the comparison; it has its own table of cases.
 */
#include "game/LevelSolver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using maze::Direction;
using maze::GridCell;
using maze::LevelGrid;
using maze::LevelSolver;

// Plain breadth-first search over (ball cell, painted cells), cell by cell, with none of the solver's graph
// reductions; small grids only. Returns the minimum number of swipes, or -1 when the level cannot be painted.
std::uint64_t CellBit(const LevelGrid& grid, GridCell c) {
    // Cells are numbered row by row from y = 0: in a grid 3 wide, (1, 1) is bit 4. The mask has 64
    // bits, so a grid may have at most 64 cells; a larger shift is undefined.
    return std::uint64_t{1} << (c.x + c.y * grid.Width());
}

// Where one swipe leaves the ball and what it has painted by then.
std::pair<GridCell, std::uint64_t> PlaySwipe(const LevelGrid& grid, GridCell at, std::uint64_t painted, Direction dir) {
    const GridCell stop = LevelSolver::FindStopCell(grid, at, dir);
    // A bump has its stop cell where it began, so the loop does not run and nothing is painted.
    // The cell the ball leaves is not marked here either; callers pass it in as painted.
    while (!(at == stop)) {
        at.x += dir == Direction::Right ? 1 : dir == Direction::Left ? -1 : 0;
        at.y += dir == Direction::Up ? 1 : dir == Direction::Down ? -1 : 0;
        painted |= CellBit(grid, at);
    }
    return {at, painted};
}

// The same search from a level in progress: the ball on `from`, `fromPainted` already painted.
int BruteForceMinimumFrom(const LevelGrid& grid, GridCell from, std::uint64_t fromPainted) {
    const int cells = grid.Width() * grid.Height();
    auto bit = [&](GridCell c) { return CellBit(grid, c); };
    // The full mask is built with the inverse of CellBit: x is i % width and y is i / width.
    std::uint64_t all = 0;
    for (int i = 0; i < cells; ++i) {
        if (grid.IsFloor({i % grid.Width(), i / grid.Width()})) all |= std::uint64_t{1} << i;
    }
    struct Node {
        GridCell at;
        std::uint64_t painted;
        int depth;
    };
    // A state is the cell together with the painted set. Coming back to a cell with more painted
    // is progress and must not be dropped.
    std::set<std::pair<int, std::uint64_t>> seen;
    // The ball's own cell counts as painted. If it is not floor, its bit lies outside `all`, the
    // masks can never match and the result is -1.
    std::deque<Node> queue{{from, fromPainted | bit(from), 0}};
    seen.insert({from.x + from.y * grid.Width(), fromPainted | bit(from)});
    while (!queue.empty()) {
        const Node node = queue.front();
        queue.pop_front();
        // The queue is served in order of depth, so the first fully painted state has the fewest
        // swipes. A level that is already painted gives 0 at once.
        if (node.painted == all) return node.depth;
        for (const Direction dir : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
            const auto [at, painted] = PlaySwipe(grid, node.at, node.painted, dir);
            // insert reports whether the state is new. A bump or a swipe that leads to a known
            // state is not queued, which is what lets the search end.
            if (seen.insert({at.x + at.y * grid.Width(), painted}).second) {
                queue.push_back({at, painted, node.depth + 1});
            }
        }
    }
    return -1;
}

int BruteForceMinimum(const LevelGrid& grid) {
    return BruteForceMinimumFrom(grid, grid.Start(), 0);
}

std::vector<GridCell> CellsOf(const LevelGrid& grid, std::uint64_t bits) {
    std::vector<GridCell> cells;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            if ((bits & CellBit(grid, {x, y})) != 0) cells.push_back({x, y});
        }
    }
    return cells;
}

TEST(LevelSolverFindStopCell, StopsOnTheLastFloorCellBeforeAWallOrTheEdge) {
    // y grows upwards: the first row is y = 3.
    const LevelGrid grid = LevelGrid::FromRows({"....#", "o.#..", ".##..", "....."});
    struct Case {
        GridCell from;
        Direction dir;
        GridCell expected;
    };
    const Case cases[] = {
        {{0, 2}, Direction::Right, {1, 2}},  // wall at (2, 2)
        {{0, 2}, Direction::Up, {0, 3}},     // grid edge
        {{0, 2}, Direction::Down, {0, 0}},   // passes (0, 1)
        {{0, 2}, Direction::Left, {0, 2}},   // edge right beside: a bump
        {{0, 0}, Direction::Right, {4, 0}},  // a full row
        {{4, 0}, Direction::Up, {4, 2}},     // wall at (4, 3)
        {{3, 3}, Direction::Right, {3, 3}},  // wall right beside: a bump
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(maze::ToString(c.dir)) + " from " + std::to_string(c.from.x) + "," +
                     std::to_string(c.from.y));
        EXPECT_EQ(LevelSolver::FindStopCell(grid, c.from, c.dir), c.expected);
    }
}

TEST(LevelSolverFromRows, ReadsTheFirstRowAsTheTopOfTheGrid) {
    const LevelGrid grid = LevelGrid::FromRows({"o..", "#.#"});
    EXPECT_EQ(grid.Width(), 3);
    EXPECT_EQ(grid.Height(), 2);
    // In a grid of two rows the first one is y = 1. The start counts as floor, so the total is
    // three cells on top and one below.
    EXPECT_EQ(grid.Start(), (GridCell{0, 1}));
    EXPECT_TRUE(grid.IsFloor({1, 0}));
    EXPECT_FALSE(grid.IsFloor({0, 0}));
    EXPECT_EQ(grid.FloorCount(), 4);
}

struct LevelCase {
    const char* name;
    std::vector<std::string_view> rows;
    int minimum;  // -1: cannot be fully painted
};

// In the pocket level the ball goes right and left to paint (3, 0), then up, left and right along
// the corridor, which makes 5. Going up first would save nothing, as the pocket is then out of
// reach.
const LevelCase kLevels[] = {
    {"only the start cell needs no swipe", {"o"}, 0},
    {"a straight corridor takes one swipe", {"o...."}, 1},
    {"a T whose arms are reached through the stem", {".....", "##.##", "##o##"}, 3},
    // The top corridor is one-way: once there the ball never gets back to the pocket at (3, 0).
    {"a pocket beside the start must be painted before the one-way corridor", {".....", "##.##", "##o.#"}, 5},
    // From the centre every swipe ends in one of two closed pairs, and neither pair can reach the other.
    {"a plus sign splits into two one-way traps", {"#.#", ".o.", "#.#"}, -1},
    {"a floor cell touching the maze only at a corner is never painted", {"#.", "o#"}, -1},
    // The ball only passes (1, 1) going up or down, so it never slides into (2, 1).
    {"a side cell the ball only ever passes by is never painted", {"..#", "#..", "#o#"}, -1},
    {"a ring is painted by walking around it", {"o...", ".##.", "...."}, 4},
};

TEST(LevelSolverSolve, DecidesSolvabilityAndFindsTheShortestSequence) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.name);
        const LevelGrid grid = LevelGrid::FromRows(c.rows);
        // The hand-written count is checked before the solver runs, so a wrong table entry is not
        // mistaken for a solver error.
        ASSERT_EQ(BruteForceMinimum(grid), c.minimum) << "fixture is wrong";
        const maze::SolveResult result = LevelSolver::Solve(grid);
        EXPECT_EQ(result.isSolvable, c.minimum >= 0);
        if (c.minimum < 0) {
            EXPECT_TRUE(result.moves.empty());
            // SolveLevel reports an unsolvable level as an empty optional, while Solve returns a
            // result with isSolvable false and no moves.
            EXPECT_FALSE(maze::SolveLevel(grid).has_value());
            continue;
        }
        EXPECT_TRUE(result.isMinimal);
        EXPECT_EQ(static_cast<int>(result.moves.size()), c.minimum);
        EXPECT_TRUE(LevelSolver::PaintsEveryCell(grid, result.moves));
    }
}

// The ways to get a sequence without the exact search. A beam width of 0 leaves only the
// constructive walk.
struct Fallback {
    const char* name;
    std::size_t beamWidth;
};

const Fallback kFallbacks[] = {{"constructive walk", 0}, {"beam search", 600}};

TEST(LevelSolverSolve, FallsBackToAValidSequenceWhenTheSearchCapIsReached) {
    for (const Fallback& fallback : kFallbacks) {
        maze::SolveOptions options;
        // With no states allowed, the exact search cannot settle the level and Solve has to fall
        // back.
        options.maxSearchStates = 0;
        options.beamWidth = fallback.beamWidth;
        for (const LevelCase& c : kLevels) {
            // Levels that cannot be painted have no sequence to find, and one that needs no swipe
            // has nothing to search.
            if (c.minimum <= 0) continue;
            SCOPED_TRACE(std::string(fallback.name) + ": " + c.name);
            const LevelGrid grid = LevelGrid::FromRows(c.rows);
            const maze::SolveResult result = LevelSolver::Solve(grid, options);
            EXPECT_TRUE(result.isSolvable);
            // The result may happen to be as short as the minimum, but without a finished search
            // it must not claim to be.
            EXPECT_FALSE(result.isMinimal);
            EXPECT_GE(static_cast<int>(result.moves.size()), c.minimum);
            EXPECT_TRUE(LevelSolver::PaintsEveryCell(grid, result.moves));
        }
    }
}

TEST(LevelSolverSolve, AgreesWithABruteForceSearchOnRandomSmallGrids) {
    // The fixed seed gives the same grids on each run. Taking remainders of the raw numbers keeps
    // them the same across standard libraries, which the library's distributions would not.
    std::mt19937 random(20261223);
    for (int round = 0; round < 400; ++round) {
        // Sides run from 2 to 5, so a grid has at most 25 cells and fits the 64-bit mask of the
        // plain search.
        const int width = 2 + static_cast<int>(random() % 4);
        const int height = 2 + static_cast<int>(random() % 4);
        LevelGrid grid(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) grid.SetFloor({x, y}, random() % 100 < 65);
        }
        grid.SetStart({static_cast<int>(random() % width), static_cast<int>(random() % height)});
        SCOPED_TRACE("round " + std::to_string(round));
        const int expected = BruteForceMinimum(grid);
        const maze::SolveResult exact = LevelSolver::Solve(grid);
        ASSERT_EQ(exact.isSolvable, expected >= 0);
        if (expected >= 0) {
            EXPECT_EQ(static_cast<int>(exact.moves.size()), expected);
            EXPECT_TRUE(LevelSolver::PaintsEveryCell(grid, exact.moves));
        }
        for (const Fallback& fallback : kFallbacks) {
            SCOPED_TRACE(fallback.name);
            maze::SolveOptions options;
            options.maxSearchStates = 0;
            options.beamWidth = fallback.beamWidth;
            const maze::SolveResult approximate = LevelSolver::Solve(grid, options);
            // Only the length may suffer in a fallback. Whether the level can be painted must
            // still match the plain search exactly.
            ASSERT_EQ(approximate.isSolvable, expected >= 0);
            if (expected < 0) continue;
            EXPECT_GE(static_cast<int>(approximate.moves.size()), expected);
            EXPECT_TRUE(LevelSolver::PaintsEveryCell(grid, approximate.moves));
        }
    }
}

// Random small grids, a few random swipes in: the rest is solved as short as a plain search says, or refused
// exactly when nothing can finish from there.
TEST(LevelSolverSolveFrom, AgreesWithABruteForceSearchFromLevelsInProgress) {
    std::mt19937 random(20261225);
    int deadEnds = 0;
    for (int round = 0; round < 400; ++round) {
        const int width = 2 + static_cast<int>(random() % 4);
        const int height = 2 + static_cast<int>(random() % 4);
        LevelGrid grid(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) grid.SetFloor({x, y}, random() % 100 < 65);
        }
        grid.SetStart({static_cast<int>(random() % width), static_cast<int>(random() % height)});
        GridCell at = grid.Start();
        std::uint64_t painted = CellBit(grid, at);
        // Zero to four swipes are played, so some rounds still test the untouched start.
        const int swipes = static_cast<int>(random() % 5);
        for (int i = 0; i < swipes; ++i) {
            // The cast relies on the four directions having the values 0 to 3. PlaySwipe takes its
            // arguments by value, so writing the result back into them is fine.
            std::tie(at, painted) = PlaySwipe(grid, at, painted, static_cast<Direction>(random() % 4));
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const int expected = BruteForceMinimumFrom(grid, at, painted);
        const maze::SolveResult result = LevelSolver::SolveFrom(grid, at, CellsOf(grid, painted));
        ASSERT_EQ(result.isSolvable, expected >= 0);
        if (expected < 0) {
            ++deadEnds;
            EXPECT_TRUE(result.moves.empty());
            continue;
        }
        EXPECT_TRUE(result.isMinimal);
        ASSERT_EQ(static_cast<int>(result.moves.size()), expected);
        // The moves are replayed from the half-played state, not from the start, since they are
        // only the rest of the solution.
        for (const Direction dir : result.moves) std::tie(at, painted) = PlaySwipe(grid, at, painted, dir);
        EXPECT_EQ(CellsOf(grid, painted).size(), static_cast<std::size_t>(grid.FloorCount()));
    }
    // Guards the test itself: without a dead end among the rounds, the refusal branch above would
    // pass unchecked.
    EXPECT_GT(deadEnds, 0) << "the rounds never reached a state that cannot finish";
}

TEST(LevelSolverSolveFrom, AnswersForTheEndsOfALevel) {
    // Only from the start can the ball go down to (1, 0): once it has left sideways it always slides past (1, 1).
    const LevelGrid grid = LevelGrid::FromRows({".o.", "#.#"});
    struct Case {
        const char* name;
        GridCell ball;
        std::vector<GridCell> painted;
        bool isSolvable;
        std::size_t swipes;
    };
    // The painted lists leave out the ball's own cell, which SolveFrom has to count by itself:
    // with the ball on (2, 1) and the other three cells listed, no swipe is left.
    const Case cases[] = {
        {"from the start it answers like Solve", {1, 1}, {}, true, 4},
        {"a state that can no longer paint a cell needs a restart", {0, 1}, {{1, 1}}, false, 0},
        {"everything painted needs no more swipes", {2, 1}, {{0, 1}, {1, 1}, {1, 0}}, true, 0},
        {"a ball on a wall is refused", {0, 0}, {}, false, 0},
        {"painted cells outside the grid are ignored", {1, 1}, {{9, 9}, {-1, 0}}, true, 4},
    };
    ASSERT_EQ(LevelSolver::Solve(grid).moves.size(), 4u) << "fixture is wrong";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const maze::SolveResult result = LevelSolver::SolveFrom(grid, c.ball, c.painted);
        EXPECT_EQ(result.isSolvable, c.isSolvable);
        EXPECT_EQ(result.moves.size(), c.swipes);
    }
}

TEST(LevelSolverSolve, AGridWithoutFloorUnderTheStartIsNotSolvable) {
    EXPECT_FALSE(LevelSolver::Solve(LevelGrid{}).isSolvable);
    // No SetFloor call was made on this grid, so it has a size but no floor to start from.
    EXPECT_FALSE(LevelSolver::Solve(LevelGrid(3, 3)).isSolvable);
}

TEST(LevelSolverPaintsEveryCell, RejectsASequenceThatLeavesFloorUnpainted) {
    const LevelGrid grid = LevelGrid::FromRows({".....", "##.##", "##o##"});
    // Up stops at (2, 2) and left ends at (0, 2), which leaves (3, 2) and (4, 2). The extra right
    // in the next check slides the whole row and paints them.
    EXPECT_FALSE(LevelSolver::PaintsEveryCell(grid, {Direction::Up, Direction::Left}));
    EXPECT_TRUE(LevelSolver::PaintsEveryCell(grid, {Direction::Up, Direction::Left, Direction::Right}));
}

}  // namespace
