#include "game/LevelGenerator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LevelGenerator, TheSameSeedGivesTheSameLevelAndAnotherSeedADifferentOne) {
    const LevelGenerator first(11, 10, 15);
    const LevelGenerator again(11, 10, 15);
    const LevelGenerator other(12, 10, 15);
    EXPECT_EQ(first.Generate(30, {}).grid, again.Generate(30, {}).grid);
    EXPECT_FALSE(first.Generate(30, {}).grid == other.Generate(30, {}).grid);
}

TEST(LevelGenerator, GeneratedLevelsAreSolvableOnTheCurveAndInsideTheGrid) {
    const LevelGenerator generator(5, 10, 15);
    for (const int index : {0, 8, 40, 120}) {
        SCOPED_TRACE("index " + std::to_string(index));
        const LevelGenerator::Level level = generator.Generate(index, {});
        // The comparison below means something only if the solver proved its answer minimal, so
        // the search gets a limit of 3000000 states and isMinimal is asserted first.
        maze::SolveOptions exact;
        exact.maxSearchStates = 3000000;
        const maze::SolveResult solved = maze::LevelSolver::Solve(level.grid, exact);
        ASSERT_TRUE(solved.isSolvable);
        ASSERT_TRUE(solved.isMinimal);
        EXPECT_EQ(static_cast<int>(solved.moves.size()), level.minimumSwipes);
        int low = 0;
        int high = 0;
        LevelGenerator::SwipeRange(index, low, high);
        EXPECT_GE(level.minimumSwipes, low);
        EXPECT_LE(level.minimumSwipes, high);
        for (int x = 0; x < 10; ++x) {
            EXPECT_FALSE(level.grid.IsFloor({x, 0}));
            EXPECT_FALSE(level.grid.IsFloor({x, 14}));
        }
    }
}

TEST(LevelGenerator, NeverRepeatsALevelItWasToldToAvoid) {
    const LevelGenerator generator(3, 10, 15);
    // The same seed and index would give this grid again, so a different result below has to come
    // from the avoid list.
    const maze::LevelGrid taken = generator.Generate(2, {}).grid;
    EXPECT_FALSE(generator.Generate(2, {taken}).grid == taken);
}

TEST(LevelGeneratorSwipeRange, StartsWithAFewSwipesAndEndsBetweenFifteenAndForty) {
    int previousLow = 0;
    for (int index = 0; index < 229; ++index) {
        SCOPED_TRACE("index " + std::to_string(index));
        int low = 0;
        int high = 0;
        LevelGenerator::SwipeRange(index, low, high);
        EXPECT_GE(low, 2);
        EXPECT_LE(low, high);
        // The lower bound may stay level from one index to the next but must not drop; the upper
        // bound is not compared.
        EXPECT_GE(low, previousLow);  // never easier than the level before
        if (index >= 100) {
            EXPECT_GE(low, 15);
            EXPECT_LE(high, 40);
        }
        previousLow = low;
    }
}

}  // namespace
