// Main-thread queue and advert request costs. Baselines measured in the same run: a lock-free single-thread
// vector of callbacks for the queue, and the bare bridge call for an advert request through the filters.

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "sdk/AdsManager.h"
#include "sdk/ad/AdsData.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/utils/Loom.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kCallbacks = 10000;

// 10,000 callbacks queued from 4 threads while the main thread drains; each callback counts its own slot.
void BM_LoomDrainFromFourThreads(benchmark::State& state) {
    sdk::utils::Loom& loom = sdk::utils::Loom::Instance();
    std::vector<int> hits(kCallbacks);
    std::int64_t lost = 0;
    std::int64_t duplicated = 0;
    double now = 0.0;
    for (auto _ : state) {
        std::fill(hits.begin(), hits.end(), 0);
        std::atomic<int> done{0};
        std::vector<std::thread> producers;
        for (int t = 0; t < kThreads; ++t) {
            producers.emplace_back([&, t] {
                for (int i = t; i < kCallbacks; i += kThreads)
                    sdk::utils::Loom::QueueOnMainThread([&hits, i] { ++hits[i]; });
                ++done;
            });
        }
        while (done.load() < kThreads) loom.Update(now += 0.016);
        for (std::thread& producer : producers) producer.join();
        loom.Update(now += 0.016);
        for (const int h : hits) {
            if (h == 0) ++lost;
            if (h > 1) duplicated += h - 1;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallbacks);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["duplicated"] = static_cast<double>(duplicated);
    state.counters["ns_per_callback"] = benchmark::Counter(
        static_cast<double>(kCallbacks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoomDrainFromFourThreads)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BaselinePlainCallbackVector(benchmark::State& state) {
    std::vector<int> hits(kCallbacks);
    for (auto _ : state) {
        std::vector<std::function<void()>> queue;
        for (int i = 0; i < kCallbacks; ++i) queue.emplace_back([&hits, i] { ++hits[i]; });
        for (const auto& action : queue) action();
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * kCallbacks);
    state.counters["ns_per_callback"] = benchmark::Counter(
        static_cast<double>(kCallbacks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BaselinePlainCallbackVector)->Unit(benchmark::kMicrosecond)->UseRealTime();

void StartDesktopAdverts() {
    engine::Debug::SetStderrEnabled(false);
    engine::PlayerPrefs::DeleteAll();
    sdk::bridge::Mgr::Instance().Reset();
    GF::AdsManager::Reset();
    sdk::ad::AdsData::Load(R"({"serverIdKey":"ads_ab","adsIntervalKey":"full_gap",
        "fullAds":[{"adsName":"noDouble","adsId":10,"adsServerId":"fl_nodouble",
                    "adsFiletr":[{"type":1,"abKey":"first_no","defaultValue":0},
                                 {"type":2,"abKey":"every_n","defaultValue":2}]}],
        "rewardAds":[]})");
    sdk::bridge::Mgr::Instance().OnGameInit();
    GF::AdsManager::Init();
}

// An interstitial request with all three filters asked (the desktop bridge never records a show, so every
// request walks the whole chain: A/B lookups, preference reads and writes, the bridge call).
void BM_InterstitialRequestThroughFilters(benchmark::State& state) {
    StartDesktopAdverts();
    int continued = 0;
    for (auto _ : state) GF::AdsManager::OnAdClick(GF::FullAdsType::noDouble, [&] { ++continued; });
    benchmark::DoNotOptimize(continued);
}
BENCHMARK(BM_InterstitialRequestThroughFilters)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BaselineBareBridgeCall(benchmark::State& state) {
    StartDesktopAdverts();
    int continued = 0;
    for (auto _ : state) (void)sdk::bridge::Mgr::Instance().Load2ShowAd(10, nullptr, [&] { ++continued; });
    benchmark::DoNotOptimize(continued);
}
BENCHMARK(BM_BaselineBareBridgeCall)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
