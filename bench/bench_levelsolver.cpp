// Solver cost over every shipped level. The constructive-walk run (no exact search) is the baseline the default
// solve and the exhaustive solve are compared with.

#include "game/LevelSolver.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLevelCount = 229;
constexpr int kGridWidth = 10;
constexpr int kGridHeight = 15;

std::vector<maze::LevelGrid> LoadShippedLevels() {
    std::vector<maze::LevelGrid> levels;
    for (int index = 0; index < kLevelCount; ++index) {
        std::ifstream in(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/Level/Level_" + std::to_string(index) +
                         ".json");
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
        if (root.is_discarded() || !root.contains("arrToolData")) continue;
        maze::LevelGrid grid(kGridWidth, kGridHeight);
        for (const nlohmann::json& e : root["arrToolData"]) {
            const maze::GridCell cell{e.value("x", 0), e.value("y", 0)};
            if (e.value("id", 0) == 1) {
                grid.SetStart(cell);
            } else {
                grid.SetFloor(cell, true);
            }
        }
        levels.push_back(std::move(grid));
    }
    return levels;
}

const std::vector<maze::LevelGrid>& Levels() {
    static const std::vector<maze::LevelGrid> levels = LoadShippedLevels();
    return levels;
}

void SolveAll(benchmark::State& state, std::size_t maxSearchStates, std::size_t beamWidth) {
    const std::vector<maze::LevelGrid>& levels = Levels();
    if (levels.size() != kLevelCount) {
        state.SkipWithError("shipped levels missing");
        return;
    }
    maze::SolveOptions options;
    options.maxSearchStates = maxSearchStates;
    options.beamWidth = beamWidth;
    std::size_t swipes = 0;
    std::size_t minimal = 0;
    for (auto _ : state) {
        swipes = 0;
        minimal = 0;
        for (const maze::LevelGrid& grid : levels) {
            const maze::SolveResult result = maze::LevelSolver::Solve(grid, options);
            swipes += result.moves.size();
            minimal += result.isMinimal ? 1 : 0;
            benchmark::DoNotOptimize(result.moves.data());
        }
    }
    state.counters["swipes"] = static_cast<double>(swipes);
    state.counters["minimal"] = static_cast<double>(minimal);
}

void BM_SolveAllLevels_WalkOnly(benchmark::State& state) {
    SolveAll(state, 0, 0);
}
void BM_SolveAllLevels_Default(benchmark::State& state) {
    const maze::SolveOptions defaults;
    SolveAll(state, defaults.maxSearchStates, defaults.beamWidth);
}
void BM_SolveAllLevels_Exhaustive(benchmark::State& state) {
    SolveAll(state, 3000000, 0);
}

BENCHMARK(BM_SolveAllLevels_WalkOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveAllLevels_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveAllLevels_Exhaustive)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
