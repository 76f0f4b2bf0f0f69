// Maze costs: a level switch (every object of the level back to the pools, then the largest shipped level built)
// and one whole headless frame of play with the ball sliding. Baselines measured in the same run: reading and
// parsing that level file alone, and a frame of an empty world. Every global allocation is counted.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/Pool.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "game/GameManager.h"
#include "game/Map.h"
#include "game/PlayerMove.h"

#include "AllocationCounter.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Asset paths and component types, once per process. Everything that reads a level file comes through here
// first, whatever order the benchmarks run in (a filter may pick any one of them).
void SetUpOnce() {
    static bool once = false;
    if (once) return;
    once = true;
    engine::Debug::SetStderrEnabled(false);
    RegisterGameComponents(engine::ComponentRegistry::Get());
    engine::Application::streamingAssetsPath = std::string(TINTMAZE_ASSETS) + "/StreamingAssets";
    engine::Application::resourcesPath = std::string(TINTMAZE_ASSETS) + "/Resources";
}

// The shipped level with the most floor cells (the most objects besides walls); -1 when no level file could be
// read, so the benchmarks skip instead of timing a failed open.
int LargestLevel() {
    SetUpOnce();
    static const int largest = [] {
        int best = -1, bestCells = 0;
        for (int i = 0; i < Map::kAuthoredLevels; ++i) {
            const Map map(i, 10, 15);
            const int cells = map.Count(Map::kFloor) + map.Count(Map::kBall);
            if (cells > bestCells) best = i, bestCells = cells;
        }
        return best;
    }();
    return largest;
}

GameManager* BuildScene() {
    SetUpOnce();
    engine::World::Get().Clear();
    engine::Time::Reset();
    engine::GameObject* root = engine::GameObject::Create("Scene");
    engine::GameObject::Create("Pool", root->transform())->AddComponent<Pool>();
    engine::GameObject::Create("PoolPosition", root->transform());
    engine::GameObject* cam = engine::GameObject::Create("Main Camera", root->transform());
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    GameManager* gm = engine::GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
    engine::PlayerPrefs::SetInt("Level", LargestLevel());
    gm->ReadLevel();
    engine::World::Get().Tick(kStep);
    return gm;
}

void BM_LevelFileParse(benchmark::State& state) {
    const int level = LargestLevel();
    if (level < 0) {
        state.SkipWithError("no level file could be read");
        return;
    }
    long long before = gAllocations.load();
    for (auto _ : state) {
        const Map map(level, 10, 15);
        benchmark::DoNotOptimize(map.MapData.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_LevelSwitch(benchmark::State& state) {
    if (LargestLevel() < 0) {
        state.SkipWithError("no level file could be read");
        return;
    }
    GameManager* gm = BuildScene();
    // Warm the pools: the first level change of a run makes the copies, later ones only reuse them.
    gm->Recycle();
    gm->ReadLevel();
    long long before = gAllocations.load();
    for (auto _ : state) {
        gm->Recycle();
        gm->ReadLevel();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(gm->AllLevelObject.size());
    engine::World::Get().Clear();
}

void BM_EmptyFrame(benchmark::State& state) {
    engine::World::Get().Clear();
    for (auto _ : state) engine::World::Get().Tick(kStep);
}

void BM_PlayFrame(benchmark::State& state) {
    if (LargestLevel() < 0) {
        state.SkipWithError("no level file could be read");
        return;
    }
    GameManager* gm = BuildScene();
    // The largest level played through its solution, again and again, so the frames pay for slides, the painting
    // look, sparks and the win check the way real play does.
    const std::vector<maze::Direction> moves =
        maze::SolveLevel(gm->map.ToLevelGrid()).value_or(std::vector<maze::Direction>{});
    if (moves.empty()) {
        state.SkipWithError("largest level has no solution");
        return;
    }
    std::size_t next = 0;
    long long before = gAllocations.load();
    for (auto _ : state) {
        PlayerMove* ball = PlayerMove::Instance();
        if (!ball->isMove) {
            state.PauseTiming();
            if (next == moves.size()) {
                gm->StopAllCoroutines();
                gm->Recycle();
                gm->ReadLevel();
                ball = PlayerMove::Instance();
                next = 0;
            }
            ball->MoveTowards(moves[next++]);
            state.ResumeTiming();
        }
        engine::World::Get().Tick(kStep);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    engine::World::Get().Clear();
}

}  // namespace

BENCHMARK(BM_LevelFileParse)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_LevelSwitch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK_MAIN();
