/*
 * Checks how level JSON turns into a grid of cell codes, and how level numbers and cells map to
 * files and world positions. Two tests hand text and a grid size to Map::FromText and read the
 * result back through At, IsPlayable and Problem. Unplayable input must still leave a full grid of
 * wall and a message that names the cause. The last test loads real files through the global
 * streamingAssetsPath, which it has to restore.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MazeTestUtil.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "game/Map.h"

namespace {

TEST(Map, FileEntriesBecomeCellCodesAndEverythingElseWall) {
    // Cell (2, 0) gets id 1 and later id 0, so (1, 1) is the one start left. Counting id 1 entries
    // instead of final cells would find two starts and make the map unplayable.
    const Map map = Map::FromText(R"({"arrToolData":[{"id":5,"x":0,"y":0},{"id":0,"x":1,"y":0},
                                      {"id":1,"x":2,"y":0},{"id":0,"x":1,"y":1},{"id":1,"x":1,"y":1},
                                      {"id":0,"x":2,"y":0}],"other":3})",
                                  "codes", 3, 2);
    ASSERT_TRUE(map.IsPlayable()) << map.Problem();
    struct Case {
        maze::GridCell cell;
        int code;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0}, Map::kFloor, "an id other than 1 is plain floor"},
        {{1, 0}, Map::kFloor, "id 0 is floor"},
        {{2, 0}, Map::kFloor, "a later entry for the same cell wins"},
        {{1, 1}, Map::kBall, "the second entry for the cell, with id 1, makes it the ball's cell"},
        {{0, 1}, Map::kWall, "a cell the file does not list is wall"},
        {{2, 1}, Map::kWall, "a cell the file does not list is wall"},
        {{-1, 0}, Map::kWall, "outside the grid reads as wall"},
        {{3, 0}, Map::kWall, "outside the grid reads as wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(map.At(c.cell), c.code);
    }
    EXPECT_EQ(map._GridDatas.size(), 6u);
}

TEST(Map, LevelIndexPicksItsFileAndCyclesThroughTheLaterHalfAfterTheLast) {
    // Levels past 228 cycle through the 129 files 100 to 228: level 358 is 129 past 229, a full
    // cycle, so it gets file 100 again, and 486 is 257 past, which leaves 128 and gives file 228.
    // A negative level falls back to file 0.
    const std::pair<int, int> cases[] = {{0, 0},     {37, 37},   {228, 228}, {229, 100}, {357, 228},
                                         {358, 100}, {486, 228}, {487, 100}, {-4, 0}};
    for (const auto& [level, file] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Map::FileIndexForLevel(level), file);
    }
    EXPECT_EQ(Map::FilePath(37), "Level/Level_37.json");
}

TEST(Map, CellsAndWorldPositionsMapBothWays) {
    const maze::GridCell cell{3, 11};
    const engine::Vec3 world = Map::CellToWorld(cell, 0.5f);
    EXPECT_FLOAT_EQ(world.x, 3.0f);
    EXPECT_FLOAT_EQ(world.y, 0.5f);
    EXPECT_FLOAT_EQ(world.z, 11.0f);
    // The grid's y is the world's z, and the world's height is ignored. 2.97 has to round to 3;
    // cutting off the fraction would give column 2.
    EXPECT_EQ(Map::WorldToCell({2.97f, 9.0f, 11.02f}), cell);
}

TEST(Map, UnplayableFilesLeaveAnAllWallGridAndSayWhy) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The grid is 4x3, so column 4 and row 3 are the first ones outside. A null value or a null
    // entry counts as a missing key, while a string is reported as the wrong type.
    const Case cases[] = {
        {"not json", "is not a level"},
        {R"([1, 2])", "is not a level"},
        {R"({"arrToolData":[{"id":1,"x":"2","y":1}]})", "wrong-typed"},
        {R"({"arrToolData":[{"id":0,"x":1,"y":1}]})", "has no start cell"},
        {R"({})", "has no start cell"},
        {R"({"arrToolData":[{"id":1,"x":0,"y":0},{"id":1,"x":1,"y":0}]})", "has 2 start cells"},
        {R"({"arrToolData":[{"id":1,"x":0,"y":0},{"id":0,"x":4,"y":0}]})", "(4, 0) outside the 4x3 grid"},
        {R"({"arrToolData":[{"id":1,"x":0,"y":0},{"id":0,"x":1,"y":-1}]})", "(1, -1) outside"},
        {R"({"arrToolData":[{"id":1,"x":0,"y":3}]})", "(0, 3) outside"},
        // Without these checks each would put floor at column or row 0 and leave a level nobody can finish.
        {R"({"arrToolData":[{"id":1,"x":1,"y":1},{"id":0,"y":2}]})", "has a cell without 'x' (arrToolData[1])"},
        {R"({"arrToolData":[{"id":1,"x":1,"y":1},{"id":0,"x":2}]})", "has a cell without 'y' (arrToolData[1])"},
        {R"({"arrToolData":[{"x":1,"y":1,"id":1},{"x":2,"y":1}]})", "has a cell without 'id' (arrToolData[1])"},
        {R"({"arrToolData":[{"id":1,"x":null,"y":1}]})", "has a cell without 'x' (arrToolData[0])"},
        {R"({"arrToolData":[{"id":1,"x":1,"y":1},null]})", "has a cell without 'x' (arrToolData[1])"},
        {R"({"arrToolData":[{"id":1,"x":1,"y":1},{}]})", "has a cell without 'x' (arrToolData[1])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        const Map map = Map::FromText(c.text, "Level/Level_9.json", 4, 3);
        EXPECT_FALSE(map.IsPlayable());
        EXPECT_NE(map.Problem().find(c.problem), std::string::npos) << map.Problem();
        // all_of is true for an empty vector, so the size has to be checked too: 4 times 3 cells.
        EXPECT_EQ(map.MapData.size(), 12u);
        EXPECT_TRUE(std::all_of(map.MapData.begin(), map.MapData.end(), [](int v) { return v == Map::kWall; }));
    }
}

TEST(Map, MissingLevelFileIsUnplayable) {
    const auto dir = std::filesystem::temp_directory_path() / ("tintmaze_map_missing_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Level");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // maps are loaded.
    std::ofstream(dir / "Level" / "Level_1.json") << R"({"arrToolData":[{"id":1,"x":2,"y":3}]})";
    const std::string saved = engine::Application::streamingAssetsPath;
    engine::Application::streamingAssetsPath = dir.string();
    engine::LogCapture log;
    const Map missing(0, 10, 15);
    const Map present(1, 10, 15);
    // Restored before the checks, because a failing ASSERT returns from the test and would leave
    // the temporary path set for later tests.
    engine::Application::streamingAssetsPath = saved;
    EXPECT_FALSE(missing.IsPlayable());
    EXPECT_EQ(missing.File(), "Level/Level_0.json");
    EXPECT_NE(missing.Problem().find("missing"), std::string::npos);
    ASSERT_TRUE(present.IsPlayable()) << present.Problem();
    EXPECT_EQ(present.At({2, 3}), Map::kBall);
    std::filesystem::remove_all(dir);
}

}  // namespace
