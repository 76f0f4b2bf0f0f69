#include "game/LevelSolver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/LevelHint.h"
#include "game/LevelPar.h"
#include "game/Map.h"

namespace {

// The level scene's grid; every shipped file must fit it.
constexpr int kGridWidth = 10;
constexpr int kGridHeight = 15;
constexpr int kShippedLevels = 229;

std::string LevelPath(int index) {
    return std::string(TINTMAZE_ASSETS) + "/StreamingAssets/Level/Level_" + std::to_string(index) + ".json";
}

// Reads one shipped file strictly: any entry the game would have to guess about fails the test.
void ReadStrict(const std::string& path, maze::LevelGrid& grid) {
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(root.is_discarded()) << "not JSON";
    ASSERT_TRUE(root.contains("arrToolData") && root["arrToolData"].is_array());
    grid = maze::LevelGrid(kGridWidth, kGridHeight);
    std::set<std::pair<int, int>> seen;
    int starts = 0;
    for (const nlohmann::json& entry : root["arrToolData"]) {
        ASSERT_TRUE(entry.is_object() && entry["id"].is_number_integer() && entry["x"].is_number_integer() &&
                    entry["y"].is_number_integer());
        const maze::GridCell cell{entry["x"].get<int>(), entry["y"].get<int>()};
        ASSERT_TRUE(grid.IsInside(cell)) << cell.x << "," << cell.y << " outside the grid";
        ASSERT_TRUE(seen.insert({cell.x, cell.y}).second) << cell.x << "," << cell.y << " listed twice";
        if (entry["id"].get<int>() == 1) {
            ++starts;
            grid.SetStart(cell);
        } else {
            grid.SetFloor(cell, true);
        }
    }
    ASSERT_EQ(starts, 1);
}

TEST(ShippedLevels, EveryLevelFileIsValidAndCanBeFullyPainted) {
    for (int index = 0; index < kShippedLevels; ++index) {
        SCOPED_TRACE("Level_" + std::to_string(index));
        maze::LevelGrid grid;
        ReadStrict(LevelPath(index), grid);
        if (HasFatalFailure()) return;
        const std::optional<std::vector<maze::Direction>> moves = maze::SolveLevel(grid);
        ASSERT_TRUE(moves.has_value()) << "cannot be fully painted";
        EXPECT_TRUE(maze::LevelSolver::PaintsEveryCell(grid, *moves));
        EXPECT_GE(moves->size(), 2U) << "a level should take more than one swipe";
    }
}

TEST(ShippedLevels, FloorStaysInsideTheFramedAreaWithAWallRingAround) {
    // The camera frames floor up to column 8 and row 13; keeping column 0 and row 0 free leaves a wall on every side.
    for (int index = 0; index < kShippedLevels; ++index) {
        SCOPED_TRACE("Level_" + std::to_string(index));
        maze::LevelGrid grid;
        ReadStrict(LevelPath(index), grid);
        if (HasFatalFailure()) return;
        for (int y = 0; y < kGridHeight; ++y) {
            for (int x = 0; x < kGridWidth; ++x) {
                if (!grid.IsFloor({x, y})) continue;
                EXPECT_TRUE(x >= 1 && x <= 8 && y >= 1 && y <= 13) << "floor at " << x << "," << y;
            }
        }
    }
}

}  // namespace

namespace {

// The "Minimum swipes" column of docs/levels.md, by level index; empty when the table cannot be read.
std::vector<int> ListedMinimums() {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/../docs/levels.md");
    std::vector<int> minimums;
    for (std::string line; std::getline(in, line);) {
        // "| 12 | 6x10 | 23 | 4 |"
        int level = 0, floor = 0, swipes = 0;
        char size[16] = {};
        if (std::sscanf(line.c_str(), "| %d | %15s | %d | %d |", &level, size, &floor, &swipes) != 4) continue;
        if (level != static_cast<int>(minimums.size())) return {};
        minimums.push_back(swipes);
    }
    return minimums;
}

// The game reads par from the shipped table; each row must solve its level in exactly the listed minimum.
TEST(ShippedLevels, TheParTableSolvesEveryLevelInItsListedMinimum) {
    const std::vector<int> listed = ListedMinimums();
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(kShippedLevels)) << "docs/levels.md table not readable";
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/" + LevelPar::kFile);
    std::stringstream text;
    text << in.rdbuf();
    const LevelPar table = LevelPar::FromText(text.str(), LevelPar::kFile);
    ASSERT_EQ(table.Size(), static_cast<std::size_t>(kShippedLevels));
    for (int index = 0; index < kShippedLevels; ++index) {
        SCOPED_TRACE(LevelPath(index));
        std::ifstream level(LevelPath(index));
        std::stringstream levelText;
        levelText << level.rdbuf();
        const Map map = Map::FromText(levelText.str(), Map::FilePath(index), kGridWidth, kGridHeight);
        const std::optional<ParEntry> entry = table.For(map);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->par, listed[static_cast<std::size_t>(index)]);
    }
}

// Hints off the shipped solution come from the guided search: from every level's start it has to find the proven
// minimum, and within the cap the game gives it.
TEST(ShippedLevels, TheHintSearchFindsTheProvenMinimumFromEveryStart) {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/" + LevelPar::kFile);
    std::stringstream text;
    text << in.rdbuf();
    const LevelPar table = LevelPar::FromText(text.str(), LevelPar::kFile);
    maze::SolveOptions options;
    options.maxSearchStates = LevelHint::kMaxSearchStates;
    options.beamWidth = 0;
    for (int index = 0; index < kShippedLevels; ++index) {
        SCOPED_TRACE(LevelPath(index));
        std::ifstream level(LevelPath(index));
        std::stringstream levelText;
        levelText << level.rdbuf();
        const Map map = Map::FromText(levelText.str(), Map::FilePath(index), kGridWidth, kGridHeight);
        const std::optional<ParEntry> entry = table.For(map);
        ASSERT_TRUE(entry.has_value());
        const maze::LevelGrid grid = LevelPar::StartGrid(map);
        const maze::SolveResult result = maze::LevelSolver::SolveFrom(grid, grid.Start(), {}, options);
        ASSERT_TRUE(result.isMinimal);
        EXPECT_EQ(static_cast<int>(result.moves.size()), entry->par);
        EXPECT_TRUE(maze::LevelSolver::PaintsEveryCell(grid, result.moves));
    }
}

}  // namespace
