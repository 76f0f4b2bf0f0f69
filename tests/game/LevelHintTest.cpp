/*
 * Checks the hint shown for a level in progress, the table of shortest solutions it can follow,
 * and the stored best result of each level. The hint tests paint a tiny maze by hand into a chosen
 * state and ask for the next swipe; a table row, when given, settles which of several equally
 * short ways is shown. The record tests go through PlayerPrefs, which is shared by the whole
 * process, so their fixture empties it before and after each test.
 */
#include "game/LevelHint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MazeTestUtil.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/LevelPar.h"
#include "game/Map.h"
#include "game/ParRecord.h"

namespace {

using maze::Direction;
using maze::GridCell;

// Only from the start can the ball go down to (1, 0): once it has left sideways it always slides past (1, 1).
// So the one shortest solution starts down, and a first swipe sideways can never be finished.
Map DownFirstMaze() {
    // The first row is y = 1: the start (1, 1) has floor on both sides and at (1, 0) below. Down,
    // up, left, right paints it in four swipes, since the last one slides across the start to the
    // far side.
    return MapFromRows({".o.", "#.#"});
}

TEST(LevelHint, PointsAlongAShortestSolutionOrAtARestartFromWhereTheBallRests) {
    struct Case {
        const char* name;
        GridCell ball;
        std::vector<GridCell> painted;  // besides the ball's cell
        const char* expected;
    };
    const Case cases[] = {
        {"from the start", {1, 1}, {}, "down"},
        {"back up after the first swipe", {1, 0}, {{1, 1}}, "up"},
        {"left first: the cell below can no longer be painted", {0, 1}, {{1, 1}}, "restart"},
        {"everything painted", {2, 1}, {{0, 1}, {1, 1}, {1, 0}}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map map = DownFirstMaze();
        // The maze comes with its ball on the start. That code is cleared first and the ball is
        // set last, so the map holds one ball cell, the one the row asks for.
        map.Set({1, 1}, Map::kFloor);
        for (const GridCell cell : c.painted) map.Set(cell, Map::kPainted);
        map.Set(c.ball, Map::kBall);
        EXPECT_EQ(LevelHint::ToString(LevelHint::ForMap(map, c.ball)), c.expected);
    }
}

TEST(LevelHint, AMapLeftWithoutABallCellByABumpStillGetsAHint) {
    // A bump paints the ball's cell over its ball code; the ball's own record of its cell is what counts.
    Map map = DownFirstMaze();
    map.Set({1, 1}, Map::kPainted);
    // Nothing but the start is painted, so the answer is the same as for a fresh level, although
    // no cell holds the ball code.
    EXPECT_EQ(LevelHint::ForMap(map, {1, 1}), (HintAnswer{HintKind::Swipe, Direction::Down}));
}

// The same maze as a shipped level file, so the par table can name it.
Map DownFirstLevelFile() {
    return Map::FromText(LevelTextFromRows({".o.", "#.#"}), "Level/Level_0.json", 3, 2);
}

TEST(LevelHint, AStateOnTheShippedShortestSolutionIsAnsweredFromIt) {
    // After down and up both ways on are as short; the table's solution decides which one the arrow shows.
    struct Case {
        const char* moves;
        const char* expected;
    };
    // Both rows begin with "du", which is the state set up below. The third letter is therefore
    // the swipe to expect.
    const Case cases[] = {{"durl", "right"}, {"dulr", "left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const LevelPar table =
            LevelPar::FromText(std::string(R"({"levels": [{"par": 4, "moves": ")") + c.moves + "\"}]}", "par");
        Map map = DownFirstLevelFile();
        // With (1, 0) painted and the ball back on (1, 1), the map looks as it does after down and
        // up.
        map.Set({1, 0}, Map::kPainted);
        EXPECT_EQ(LevelHint::ToString(LevelHint::ForMap(map, {1, 1}, table.For(map))), c.expected);
    }
}

TEST(LevelPar, RefusesRowsAndTablesThatCannotBeTrusted) {
    struct Case {
        const char* name;
        const char* text;
        bool hasPar;
        const char* logged;
    };
    // The maze needs four swipes. "dur" stops on (2, 1) and leaves (0, 1) unpainted, "durl" has
    // four letters against a par of 3, and the capital U is not read as up.
    const Case cases[] = {
        {"a solution that paints the level", R"({"levels": [{"par": 4, "moves": "durl"}]})", true, nullptr},
        {"a solution that leaves floor", R"({"levels": [{"par": 3, "moves": "dur"}]})", false, "does not paint it"},
        {"par and solution disagree", R"({"levels": [{"par": 3, "moves": "durl"}]})", false, "row 0"},
        {"a letter that is no swipe", R"({"levels": [{"par": 4, "moves": "dUrl"}]})", false, "row 0"},
        {"not a table", "[1, 2]", false, "is not a par table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture covers both the parsing and the lookup, so a refusal may be logged by
        // either.
        engine::LogCapture log;
        const LevelPar table = LevelPar::FromText(c.text, "LevelPar.json");
        const std::optional<ParEntry> entry = table.For(DownFirstLevelFile());
        EXPECT_EQ(entry.has_value(), c.hasPar);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
    const LevelPar table = LevelPar::FromText(R"({"levels": [{"par": 4, "moves": "durl"}]})", "LevelPar.json");
    EXPECT_FALSE(table.For(DownFirstMaze()).has_value()) << "a map that is no level file has no row";
}

class ParRecordTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
};

TEST_F(ParRecordTest, KeepsTheFewestSwipesOfEachLevelApart) {
    struct Win {
        int level;
        int swipes;
        bool isBetter;
        int bestAfter;
    };
    // The wins run in order on the same store, each building on the one before. Par is 3
    // throughout, so none of these results is below it.
    const Win wins[] = {
        {0, 6, true, 6},                    // the first win is always a best
        {0, 8, false, 6},                   // a worse one keeps it
        {0, 6, false, 6},                   // so does an equal one
        {0, 4, true, 4},  {1, 9, true, 9},  // another level has its own row
    };
    for (const Win& w : wins) {
        SCOPED_TRACE("level " + std::to_string(w.level) + " in " + std::to_string(w.swipes));
        EXPECT_EQ(ParRecord::RecordWin(w.level, w.swipes, 3), w.isBetter);
        EXPECT_EQ(ParRecord::LoadBest(w.level, 3), w.bestAfter);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BestSwipes_0"), 4);
    // Four swipes against a par of 3 earn no crown; reaching the par does.
    EXPECT_FALSE(ParRecord::IsCrowned(ParRecord::LoadBest(0, 3), 3));
    EXPECT_TRUE(ParRecord::RecordWin(0, 3, 3));
    EXPECT_TRUE(ParRecord::IsCrowned(ParRecord::LoadBest(0, 3), 3));
}

TEST_F(ParRecordTest, ABetterWinIsOnDiskBeforeRecordWinReturns) {
    const std::string db = ::testing::TempDir() + "par_record_" +
                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".sqlite";
    // A file left by an earlier run would already hold a best of 5, and an equal result does not
    // count as better, so RecordWin would return false.
    std::remove(db.c_str());
    ASSERT_TRUE(engine::PlayerPrefs::Open(db));
    EXPECT_TRUE(ParRecord::RecordWin(2, 5, 3));
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges()) << "a kill right after the win must not lose it";
    // Closing and opening again makes the value come from the file and not from memory.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(db));
    EXPECT_EQ(ParRecord::LoadBest(2, 3), 5);
    engine::PlayerPrefs::Close();
    std::remove(db.c_str());
}

TEST_F(ParRecordTest, AStoredBestThatCannotBeAResultReadsAsNoneAndTheNextWinReplacesIt) {
    struct Case {
        const char* name;
        void (*store)();
    };
    // With a par of 3, a best of 2 is as impossible as 0 or -7. Taken as plain numbers, these
    // three would beat the later win of 7 and block it for good.
    const Case cases[] = {
        {"zero", [] { engine::PlayerPrefs::SetInt("BestSwipes_5", 0); }},
        {"negative", [] { engine::PlayerPrefs::SetInt("BestSwipes_5", -7); }},
        {"below par", [] { engine::PlayerPrefs::SetInt("BestSwipes_5", 2); }},
        {"text", [] { engine::PlayerPrefs::SetString("BestSwipes_5", "many"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        c.store();
        engine::LogCapture log;
        EXPECT_EQ(ParRecord::LoadBest(5, 3), std::nullopt);
        EXPECT_TRUE(log.Contains("PAR: stored BestSwipes_5"));
        EXPECT_TRUE(ParRecord::RecordWin(5, 7, 3));
        EXPECT_EQ(ParRecord::LoadBest(5, 3), 7);
    }
}

}  // namespace
