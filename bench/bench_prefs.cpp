// Cost of a preference-store save the size of a full player record: the "LocalData" JSON (about 40 fields with
// orders and skin counts) plus 30 advert counters, against an atomic file write of the same bytes (the cheapest
// durable write) as the baseline.

#include "engine/Debug.h"
#include "engine/FileSystem.h"
#include "engine/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Only isNextStr and jinBi depend on generation, so two generations give records that differ in
// text but are nearly the same size. The ordered_json type keeps the fields in the order they are
// assigned here.
std::string PlayerRecordJson(int generation) {
    nlohmann::ordered_json j;
    j["SoundEnabled"] = true;
    j["MusicEnabled"] = true;
    j["TapEnabled"] = false;
    j["isNextStr"] = 46379.375 + generation;
    j["hasGuide"] = 1;
    j["money"] = 0;
    j["hasAgree"] = true;
    j["arrSelectSkinId"] = {1, 3, 7};
    j["jinBi"] = 12345.5 + generation;
    j["zuanShi"] = 9876.125;
    j["diamondMoreFreeCount"] = 3;
    j["giftCount"] = 17;
    j["isFistLevelDiamond"] = false;
    j["diamondBaoLiuCount"] = 2;
    // The first subscript turns the missing field into an object. Each inner list is made of pairs
    // that start with a string, so it becomes an object too, not an array.
    for (int s = 0; s < 12; ++s)
        j["dicSkinCount"]["skin title " + std::to_string(s)] = {{"title", "skin title " + std::to_string(s)},
                                                                {"hasCount", s * 3},
                                                                {"hasAdCount", s % 4},
                                                                {"startTime", 46379.25}};
    // Gives nine orders, three under each of the keys "1", "3" and "7". The first push_back on a
    // new key creates its array, and ids combine both loops: g = 3 and o = 2 gives 32.
    for (int g : {1, 3, 7})
        for (int o = 0; o < 3; ++o)
            j["dicGameOrderData"][std::to_string(g)].push_back({{"id", g * 10 + o},
                                                                {"state", o % 4},
                                                                {"startTime", 46378.5 + o},
                                                                {"hasTime", 3600.25 * o},
                                                                {"hasAdCount", o * 5},
                                                                {"playerId", "player-" + std::to_string(g)}});
    j["tiXianLevel"] = 300.0;
    j["WZIsOpen"] = true;
    j["isMultiLanguage"] = false;
    j["hasSendEvent"] = {"level_5", "level_10", "first_redeem", "guide_done", "skin_open"};
    j["allZuanShi"] = 20000.5;
    j["hasFiveStar"] = false;
    // With the 23 fields set by name, these 15 bring the record to 38.
    for (int f = 0; f < 15; ++f) j["extra" + std::to_string(f)] = f * 1.5;  // reaches about 40 top-level fields
    j["level"] = 57;
    return j.dump();
}

class PrefsFixture : public benchmark::Fixture {
public:
    // Leaves a store that already holds the record and all 30 counters with nothing pending, so
    // the timed saves replace existing values and SaveNothingPending starts from a saved state.
    void SetUp(const benchmark::State&) override {
        engine::Debug::SetStderrEnabled(false);
        // The process id keeps two runs at the same time out of each other's directory.
        dir_ = fs::temp_directory_path() / ("bench-prefs-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::PlayerPrefs::Open((dir_ / "prefs.db").string());
        Change(0, true);
        engine::PlayerPrefs::Save();
    }
    void TearDown(const benchmark::State&) override {
        // The store is closed before its directory is deleted, so the file is no longer in use
        // when it goes.
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    // Sets values without saving them. Counter k becomes generation + k, so generation 2 gives 2
    // to 31, and moving to the next generation changes every one.
    static void Change(int generation, bool counters) {
        engine::PlayerPrefs::SetString("LocalData", PlayerRecordJson(generation));
        if (!counters) return;
        for (int k = 0; k < 30; ++k) engine::PlayerPrefs::SetInt("Daily_Count_pos" + std::to_string(k), generation + k);
    }

protected:
    fs::path dir_;
};

// Pause/quit save after a level: the record and every counter changed.
BENCHMARK_DEFINE_F(PrefsFixture, SaveRecordAndCounters)(benchmark::State& state) {
    // SetUp saved generation 0, so starting at 1 makes even the first timed save carry new values.
    int generation = 1;
    for (auto _ : state) {
        // Building the JSON and setting the keys stay outside the timing, which leaves only Save
        // measured.
        state.PauseTiming();
        Change(generation++, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
    }
    // The size is that of the generation 0 record alone, without the counters.
    state.SetLabel(std::to_string(PlayerRecordJson(0).size()) + " B record + 30 keys");
}

// Only the record changed.
BENCHMARK_DEFINE_F(PrefsFixture, SaveRecordOnly)(benchmark::State& state) {
    int generation = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Passing false leaves the counters as SetUp saved them, so LocalData is the one key set
        // between saves.
        Change(generation++, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
    }
}

// Save with nothing pending returns without touching the disk.
BENCHMARK_DEFINE_F(PrefsFixture, SaveNothingPending)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
}

// Baseline: write the same bytes to a file with fsync and rename.
BENCHMARK_DEFINE_F(PrefsFixture, BaselineAtomicFileWrite)(benchmark::State& state) {
    const std::string path = (dir_ / "record.json").string();
    std::string bytes = PlayerRecordJson(0);
    // Stands for the counters as text lines of 23 or 24 bytes, 710 bytes in all, built before the
    // loop so that only the write is timed.
    for (int k = 0; k < 30; ++k) bytes += "Daily_Count_pos" + std::to_string(k) + "=12345\n";
    for (auto _ : state) benchmark::DoNotOptimize(engine::FileSystem::WriteAllBytes(path, bytes));
}

BENCHMARK_REGISTER_F(PrefsFixture, BaselineAtomicFileWrite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(PrefsFixture, SaveRecordAndCounters)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(PrefsFixture, SaveRecordOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(PrefsFixture, SaveNothingPending)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
