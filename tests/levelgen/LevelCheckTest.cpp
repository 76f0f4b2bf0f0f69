#include "LevelCheck.h"

#include "LevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A folder of five level files: solvable ones of different sizes, one that cannot be fully painted, one that is
// not JSON, and one missing, so each row kind appears and a row out of place shows.
class LevelCheckFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this file side by side.
        dir_ = std::filesystem::path(TINTMAZE_BUILD_DIR) /
               ("levelcheck_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Write(0, maze::LevelGrid::FromRows({"o...."}));
        Write(1, maze::LevelGrid::FromRows({"o..#",  //
                                            ".#.#",  //
                                            "...."}));
        Write(2, maze::LevelGrid::FromRows({"o.#.",  // the right column is never reached
                                            "..#."}));
        std::ofstream(LevelCheck::LevelPath(dir_.string(), 3)) << R"({"arrToolData":[)";
        // Level 4 stays missing.
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(int index, const maze::LevelGrid& grid) const {
        std::string error;
        ASSERT_TRUE(LevelFile::Write(LevelCheck::LevelPath(dir_.string(), index), grid, error)) << error;
    }

    std::filesystem::path dir_;
};

TEST_F(LevelCheckFolder, GivesOneRowPerLevelInLevelOrderWhateverTheThreadCount) {
    const std::vector<std::string> expected = {
        "| 0 | 5x1 | 5 | 1 |",
        "| 1 | 4x3 | 9 | 5 |",
        "| 2 | 4x2 | 6 | unsolvable |",
        "| 3 | - | - | invalid: not valid JSON |",
        "| 4 | - | - | invalid: cannot open file |",
    };
    for (const int threads : {1, 2, 8}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        LevelCheck::Options options;
        options.threads = threads;
        options.solve = LevelCheck::ReportSolveOptions();
        const std::vector<LevelCheck::Row> rows = LevelCheck::CheckFolder(dir_.string(), 5, options);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].index, static_cast<int>(i));
            EXPECT_EQ(rows[i].text, expected[i]);
            EXPECT_EQ(rows[i].isSolvable, i < 2);
        }
    }
}

TEST_F(LevelCheckFolder, WalkOnlyMarksItsCountsAsUpperBounds) {
    LevelCheck::Options options;
    options.walkOnly = true;
    const std::vector<LevelCheck::Row> rows = LevelCheck::CheckFolder(dir_.string(), 2, options);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].text.rfind("| 0 | 5x1 | 5 | <= ", 0), 0U) << rows[0].text;
    EXPECT_TRUE(rows[1].isSolvable);
}

}  // namespace
