/*
 * Checks the strict reading and writing of level files. LevelFile::Parse gives either a grid or an
 * error text, Read does the same from a path, and ToJson has to produce text that Parse turns back
 * into an equal grid.
 */
#include "LevelFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LevelFileParse, ReadsStartAndFloorCellsIntoTheGrid) {
    // The start is listed second and an extra key follows the list, so neither the order of
    // entries nor unknown keys may matter. The start counts as floor, which makes the total 3.
    const LevelFile::ReadResult read = LevelFile::Parse(
        R"({"arrToolData":[{"id":0,"x":2,"y":3},{"id":1,"x":1,"y":3},{"id":5,"x":1,"y":4}],"v":2})", 10, 15);
    ASSERT_TRUE(read.grid.has_value()) << read.error;
    EXPECT_EQ(read.grid->Start(), (maze::GridCell{1, 3}));
    EXPECT_TRUE(read.grid->IsFloor({2, 3}));
    EXPECT_TRUE(read.grid->IsFloor({1, 4}));  // any id but 1 is plain floor
    EXPECT_EQ(read.grid->FloorCount(), 3);
}

TEST(LevelFileParse, RejectsFilesTheGameWouldHaveToGuessAbout) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // Columns run from 0 to 9, so 10 is the first one outside. A cell listed twice is an error
    // here, whereas Map::FromText lets the later entry win.
    const Case cases[] = {
        {"truncated JSON", R"({"arrToolData":[{"id":1,"x":1)", "not valid JSON"},
        {"no cell list", R"({"cells":[]})", "no arrToolData"},
        {"cell list of the wrong type", R"({"arrToolData":{}})", "no arrToolData"},
        {"entry without y", R"({"arrToolData":[{"id":1,"x":1}]})", "without integer"},
        {"coordinate as text", R"({"arrToolData":[{"id":1,"x":"1","y":1}]})", "without integer"},
        {"column past the grid", R"({"arrToolData":[{"id":1,"x":10,"y":1}]})", "outside the grid"},
        {"negative row", R"({"arrToolData":[{"id":1,"x":1,"y":-1}]})", "outside the grid"},
        {"cell listed twice", R"({"arrToolData":[{"id":1,"x":1,"y":1},{"id":0,"x":1,"y":1}]})", "listed twice"},
        {"no start cell", R"({"arrToolData":[{"id":0,"x":1,"y":1}]})", "0 start cells"},
        {"two start cells", R"({"arrToolData":[{"id":1,"x":1,"y":1},{"id":1,"x":2,"y":1}]})", "2 start cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelFile::ReadResult read = LevelFile::Parse(c.text, 10, 15);
        EXPECT_FALSE(read.grid.has_value());
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST(LevelFileRead, ReportsAMissingFile) {
    const LevelFile::ReadResult read = LevelFile::Read(std::string(TINTMAZE_BUILD_DIR) + "/no/Level_0.json", 10, 15);
    EXPECT_FALSE(read.grid.has_value());
    EXPECT_EQ(read.error, "cannot open file");
}

TEST(LevelFileToJson, WritesWhatParseReadsBack) {
    maze::LevelGrid grid(10, 15);
    for (int x = 1; x <= 5; ++x) grid.SetFloor({x, 2}, true);
    grid.SetFloor({5, 3}, true);
    // The start lies in the middle of the row, so writing cells in plain grid order would not put
    // it first.
    grid.SetStart({3, 2});
    const std::string text = LevelFile::ToJson(grid);
    // rfind with position 0 matches only at the very beginning, so this is a prefix test: the
    // start entry comes first.
    EXPECT_EQ(text.rfind(R"({"arrToolData":[{"id":1,"x":3,"y":2},)", 0), 0U) << text;
    const LevelFile::ReadResult read = LevelFile::Parse(text, 10, 15);
    ASSERT_TRUE(read.grid.has_value()) << read.error;
    EXPECT_EQ(*read.grid, grid);
}

}  // namespace
