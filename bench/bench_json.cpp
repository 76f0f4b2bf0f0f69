// Cost of reading JSON through the depth-bounded reader against the JSON library's own parse of the same text
// (the baseline): the config tables and the largest panel prefab, as the game reads them at start-up.

#include "engine/JsonReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/" + relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const char* const kFiles[] = {"StreamingAssets/myUISJson.json", "Resources/UIPrefabs/UISet_Rs.json"};

void BM_LibraryParse(benchmark::State& state) {
    const std::string text = ReadAsset(kFiles[state.range(0)]);
    for (auto _ : state) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(kFiles[state.range(0)]);
}

void BM_BoundedReader(benchmark::State& state) {
    const std::string text = ReadAsset(kFiles[state.range(0)]);
    for (auto _ : state) {
        nlohmann::ordered_json doc = engine::JsonReader::ParseOrdered(text, "bench");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(kFiles[state.range(0)]);
}

}  // namespace

BENCHMARK(BM_LibraryParse)->Arg(0)->Arg(1);
BENCHMARK(BM_BoundedReader)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
