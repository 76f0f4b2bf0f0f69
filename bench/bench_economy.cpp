// Economy costs that run on the main thread: reading the panel configuration at start-up and one skin-piece draw
// per opened chest. Every global allocation is counted, so a draw that starts allocating shows up in the report.
#include "core/LocalManage_Rs.h"
#include "core/MyUIJson.h"
#include "economy/WZManage_Rs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "AllocationCounter.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::string ConfigText() {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/myUISJson.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void SetUpEconomy() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Debug::SetStderrEnabled(false);
    engine::Application::streamingAssetsPath = std::string(TINTMAZE_ASSETS) + "/StreamingAssets";
    MyUIJson::Init();
    static LocalManage_Rs local;
    WZManage_Rs::Bind(&local);
    WZManage_Rs::Init();
    local.gameData.arrSelectSkinId = {1, 2, 3};
    engine::Random::InitState(2026);
}

// Baseline: the JSON library alone turning the same text into its document.
void BM_ParseJsonDocumentOnly(benchmark::State& state) {
    const std::string text = ConfigText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_ParseJsonDocumentOnly)->Unit(benchmark::kMicrosecond);

// Start-up: read the file and fill every table.
void BM_LoadAndParseConfig(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    engine::Application::streamingAssetsPath = std::string(TINTMAZE_ASSETS) + "/StreamingAssets";
    for (auto _ : state) {
        MyUIJson::Init();
        benchmark::DoNotOptimize(MyUIJson::config.language.size());
    }
    state.counters["rows"] =
        static_cast<double>(MyUIJson::config.language.size() + MyUIJson::config.SkinExchangeChild.size());
}
BENCHMARK(BM_LoadAndParseConfig)->Unit(benchmark::kMicrosecond);

// Baseline: one raw float draw.
void BM_RandomFloatDraw(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(0.0f, 100.0f));
}
BENCHMARK(BM_RandomFloatDraw);

// One portion draw for a skin already in the record.
void BM_ProduceSkinCount(benchmark::State& state) {
    SetUpEconomy();
    const SkinExchangeChild& row = MyUIJson::config.SkinExchangeChild.begin()->second;
    WZManage_Rs::Data().dicSkinCount[row.title].count = 60.0f;
    const long long before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(WZManage_Rs::GetProduceSkinCount(row));
    state.counters["allocs/draw"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProduceSkinCount);

// The chest's skin choice for three games; it returns the titles, so it allocates their strings.
void BM_ArrSkinIdThreeGames(benchmark::State& state) {
    SetUpEconomy();
    const long long before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(WZManage_Rs::GetArrSkinId());
    state.counters["allocs/draw"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArrSkinIdThreeGames);

}  // namespace

BENCHMARK_MAIN();
