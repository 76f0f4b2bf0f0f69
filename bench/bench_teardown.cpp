// Tree teardown: destroying one node with N children, each carrying a behaviour. Baseline measured in the same
// run: building that tree. Linear teardown keeps the ratio of the two flat as N grows by 10x steps.

#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

class Leaf : public engine::Behaviour {};

engine::GameObject* BuildWideTree(int children) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    for (int i = 0; i < children; ++i) engine::GameObject::Create("c", parent->transform())->AddComponent<Leaf>();
    return parent;
}

void BM_BuildWideTree(benchmark::State& state) {
    engine::World::Get().Clear();
    for (auto _ : state) {
        engine::GameObject* parent = BuildWideTree(static_cast<int>(state.range(0)));
        state.PauseTiming();
        engine::Object::Destroy(parent);
        engine::World::Get().Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DestroyWideTree(benchmark::State& state) {
    engine::World::Get().Clear();
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* parent = BuildWideTree(static_cast<int>(state.range(0)));
        engine::World::Get().Tick(1.0f / 60.0f);  // the children have started
        state.ResumeTiming();
        engine::Object::Destroy(parent);
        engine::World::Get().Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_BuildWideTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyWideTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
