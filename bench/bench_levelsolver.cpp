// Solver cost over every shipped level. The constructive-walk run (no exact search) is the baseline the default
// solve and the exhaustive solve are compared with. The hint runs solve the largest level from states a player can
// reach (every point along a shortest solution and random play), against solving it from the start; the game's
// hint answers states on the shipped shortest solution from the par table, measured on the largest level and on
// the one with the longest solution.

#include "game/LevelHint.h"
#include "game/LevelPar.h"
#include "game/LevelSolver.h"
#include "game/Map.h"
#include "game/PlayerMove.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Files are numbered Level_0 to Level_228. The solver runs refuse to start unless exactly this
// many levels load, so change this whenever the shipped set grows or shrinks.
constexpr int kLevelCount = 229;
// Width and height size both the LevelGrid built here and the Map in the hint run, so 10 by 15
// gives at most 150 cells.
constexpr int kGridWidth = 10;
constexpr int kGridHeight = 15;

// A file that is missing, malformed or without arrToolData is skipped rather than reported, so
// after a skip the vector position no longer equals the file number. Callers detect this by
// comparing the size with kLevelCount.
std::vector<maze::LevelGrid> LoadShippedLevels() {
    std::vector<maze::LevelGrid> levels;
    for (int index = 0; index < kLevelCount; ++index) {
        std::ifstream in(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/Level/Level_" + std::to_string(index) +
                         ".json");
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, bad text yields a discarded value. A missing file reads as
        // empty text and ends the same way.
        const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
        if (root.is_discarded() || !root.contains("arrToolData")) continue;
        maze::LevelGrid grid(kGridWidth, kGridHeight);
        for (const nlohmann::json& e : root["arrToolData"]) {
            // An absent key reads as 0, so an entry without an id counts as floor and one without
            // coordinates lands on cell (0, 0).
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
    // Loaded once, on the first call. Callers fetch the levels before their timed loop, which
    // keeps file reading out of the measurement, and references into the vector stay valid for the
    // rest of the program.
    static const std::vector<maze::LevelGrid> levels = LoadShippedLevels();
    return levels;
}

// One iteration solves the whole set, so the reported time is per pass over all levels and not per
// level.
void SolveAll(benchmark::State& state, std::size_t maxSearchStates, std::size_t beamWidth) {
    const std::vector<maze::LevelGrid>& levels = Levels();
    // A partial set would finish sooner and look like a speed-up, so the run is skipped instead.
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
        // Reset on each pass so that the counters describe a single pass and do not grow with the
        // iteration count.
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
    // Read from SolveOptions itself, so this run follows any change to the default limits.
    const maze::SolveOptions defaults;
    SolveAll(state, defaults.maxSearchStates, defaults.beamWidth);
}
void BM_SolveAllLevels_Exhaustive(benchmark::State& state) {
    SolveAll(state, 3000000, 0);
}

// The painted list starts with the ball's first cell and may hold duplicates, because Slide
// appends a cell each time it is crossed.
struct PlayState {
    maze::GridCell ball;
    std::vector<maze::GridCell> painted;
};

// Appends the cells crossed to state.painted but leaves state.ball alone; the caller must store
// the returned stop. From (2,3) going Right with a stop at (5,3), it appends (3,3), (4,3) and
// (5,3). A blocked swipe returns the ball's own cell and appends nothing.
maze::GridCell Slide(const maze::LevelGrid& grid, PlayState& state, maze::Direction dir) {
    const maze::GridCell stop = maze::LevelSolver::FindStopCell(grid, state.ball, dir);
    // Ends only because the stop lies straight ahead in dir; a stop off that line would never be
    // reached.
    for (maze::GridCell at = state.ball; !(at == stop);) {
        at.x += dir == maze::Direction::Right ? 1 : dir == maze::Direction::Left ? -1 : 0;
        // Up raises y, so row 0 is the bottom row.
        at.y += dir == maze::Direction::Up ? 1 : dir == maze::Direction::Down ? -1 : 0;
        state.painted.push_back(at);
    }
    return stop;
}

// The level list must not be empty, since the end iterator would be dereferenced; callers check
// the level count first. On a tie the earliest level wins.
const maze::LevelGrid& LargestLevel() {
    const std::vector<maze::LevelGrid>& levels = Levels();
    return *std::max_element(levels.begin(), levels.end(), [](const maze::LevelGrid& a, const maze::LevelGrid& b) {
        return a.FloorCount() < b.FloorCount();
    });
}

// Every prefix of a shortest solution, then random play of 1 to 40 swipes (dead ends included).
std::vector<PlayState> HintStates(const maze::LevelGrid& grid) {
    std::vector<PlayState> states;
    PlayState along{grid.Start(), {grid.Start()}};
    // The untouched start is a state too, so a solution of n swipes gives n + 1 states before the
    // 200 random walks.
    states.push_back(along);
    for (const maze::Direction dir : maze::LevelSolver::Solve(grid).moves) {
        along.ball = Slide(grid, along, dir);
        states.push_back(along);
    }
    // A fixed seed and plain remainders give the same walks on every run and standard library,
    // which keeps results comparable.
    std::mt19937 random(2026);
    for (int walk = 0; walk < 200; ++walk) {
        PlayState s{grid.Start(), {grid.Start()}};
        const int swipes = 1 + static_cast<int>(random() % 40);
        // The cast relies on the four directions having the values 0 to 3.
        for (int i = 0; i < swipes; ++i) s.ball = Slide(grid, s, static_cast<maze::Direction>(random() % 4));
        states.push_back(std::move(s));
    }
    return states;
}

void BM_HintLargestLevel_FromStart(benchmark::State& state) {
    if (Levels().size() != kLevelCount) {
        state.SkipWithError("shipped levels missing");
        return;
    }
    const maze::LevelGrid& grid = LargestLevel();
    for (auto _ : state) benchmark::DoNotOptimize(maze::LevelSolver::Solve(grid).moves.data());
    state.counters["floor"] = grid.FloorCount();
}

// One iteration answers every state; "worst_ms" is the slowest single answer and must stay under 5 ms.
void BM_HintLargestLevel_AnyState(benchmark::State& state) {
    if (Levels().size() != kLevelCount) {
        state.SkipWithError("shipped levels missing");
        return;
    }
    const maze::LevelGrid& grid = LargestLevel();
    // Built before the loop, so the solve and slides that prepare the states are not timed.
    const std::vector<PlayState> states = HintStates(grid);
    maze::SolveOptions options;
    options.maxSearchStates = static_cast<std::size_t>(state.range(0));
    // Unlike the counts below, this is never reset. It covers every iteration, while over_5ms
    // covers only the last, so worst_ms can exceed 5 while over_5ms shows 0.
    double worst = 0.0;
    std::size_t minimal = 0;
    std::size_t deadEnds = 0;
    std::size_t overBudget = 0;
    for (auto _ : state) {
        minimal = 0;
        deadEnds = 0;
        overBudget = 0;
        for (const PlayState& s : states) {
            const auto began = std::chrono::steady_clock::now();
            const maze::SolveResult result = maze::LevelSolver::SolveFrom(grid, s.ball, s.painted, options);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
            worst = std::max(worst, took.count());
            overBudget += took.count() > 5.0 ? 1 : 0;
            minimal += result.isMinimal ? 1 : 0;
            deadEnds += result.isSolvable ? 0 : 1;
            benchmark::DoNotOptimize(result.moves.data());
        }
    }
    state.counters["states"] = static_cast<double>(states.size());
    state.counters["minimal"] = static_cast<double>(minimal);
    state.counters["dead_ends"] = static_cast<double>(deadEnds);
    state.counters["worst_ms"] = worst;
    state.counters["over_5ms"] = static_cast<double>(overBudget);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One iteration asks the game's hint at every state along the shipped solution of level file `state.range(0)`:
// 157 has the most floor (74 cells), 218 the longest solution (36 swipes).
void BM_GameHint_AlongShippedSolution(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const std::string level = ReadText(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/" + Map::FilePath(index));
    const LevelPar table =
        LevelPar::FromText(ReadText(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/" + LevelPar::kFile), "par");
    Map map = Map::FromText(level, Map::FilePath(index), kGridWidth, kGridHeight);
    const std::optional<ParEntry> entry = table.For(map);
    if (!entry) {
        state.SkipWithError("no par row");
        return;
    }
    std::vector<std::pair<Map, maze::GridCell>> states;
    maze::GridCell ball = LevelPar::StartGrid(map).Start();
    for (const maze::Direction dir : entry->moves) {
        // Each state is copied before its swipe is applied, so n swipes give n states and the
        // finished level is not among them.
        states.emplace_back(map, ball);
        const maze::GridCell end = PlayerMove::Walk(map, ball, dir);
        map.Set(end, Map::kBall);
        ball = end;
    }
    double worst = 0.0;
    std::size_t answered = 0;
    for (auto _ : state) {
        answered = 0;
        for (const auto& [at, cell] : states) {
            const auto began = std::chrono::steady_clock::now();
            // The par table lookup sits inside the timed span, so its cost is part of each answer.
            const HintAnswer hint = LevelHint::ForMap(at, cell, table.For(at));
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
            worst = std::max(worst, took.count());
            answered += hint.kind == HintKind::Swipe ? 1 : 0;
        }
    }
    state.counters["states"] = static_cast<double>(states.size());
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["worst_ms"] = worst;
}

// These arguments are level file numbers, whereas those of the AnyState run below are search
// limits.
BENCHMARK(BM_GameHint_AlongShippedSolution)->Arg(157)->Arg(218)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintLargestLevel_FromStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintLargestLevel_AnyState)->Arg(20000)->Arg(LevelHint::kMaxSearchStates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveAllLevels_WalkOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveAllLevels_Default)->Unit(benchmark::kMillisecond);
// Fixed at one iteration, so the exhaustive search passes over the levels once instead of being
// repeated to fill the minimum time.
BENCHMARK(BM_SolveAllLevels_Exhaustive)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
