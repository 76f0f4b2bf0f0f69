// The daily level is made on the player's machine when the card opens, so generation and proof must stay quick
// for every date. Each iteration makes a year of dailies; the counters give the slowest date against the mean,
// and the slowest in milliseconds against the 100 ms a card may take to open.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "game/DailyPuzzle.h"

namespace {

void BM_DailyYear(benchmark::State& state) {
    double worstMs = 0.0;
    double totalMs = 0.0;
    int made = 0;
    for (auto _ : state) {
        for (int day = 0; day < 365; ++day) {
            const std::string date = DailyPuzzle::Shift("2027-01-01", day);
            const auto begin = std::chrono::steady_clock::now();
            const DailyLevel daily = DailyPuzzle::ForDate(date);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            benchmark::DoNotOptimize(daily.id);
            worstMs = std::max(worstMs, ms);
            totalMs += ms;
            ++made;
        }
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["mean_ms"] = totalMs / std::max(1, made);
    state.counters["worst_over_mean"] = worstMs / std::max(1e-9, totalMs / std::max(1, made));
    state.counters["worst_over_budget"] = worstMs / 100.0;
}
BENCHMARK(BM_DailyYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
