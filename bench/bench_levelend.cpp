// Cost of one headless frame at the busiest moment of a level end, with the economy forced on.
//   BM_IdleGameScreen   baseline: the game screen at rest under the top bar
//   BM_BusiestFrame     the diamond draw spinning, a 30-icon diamond burst flying into the top bar's counter
//                       (which counts up) and the top bar itself
// Each reports median_us (median frame time) and allocs_per_frame over frames measured once warm; the busiest
// one adds busiest_over_idle, the ratio of the two medians in this run. Each round of the busy benchmark opens a
// fresh draw and burst outside the timed frames, so every timed frame is inside the busy moment.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/Boot.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "platform/null/ScriptedInputSource.h"
#include "ui/UIDiamondMore_Rs.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIManager.h"

#include "AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBurstIcons = 30;
constexpr int kWarmFrames = 5;       // after the spin and burst start: the first tweens and texts settle
constexpr int kTimedPerRound = 170;  // the whole burst (1 s scatter, staggered 0.5 s flights) inside the 3 s spin
constexpr int kSettleFrames = 240;   // after a round: the burst lands and the draw is gone

// One booted game with the economy on, left on the game screen of its first level.
class Game {
public:
    Game() {
        dir_ = fs::temp_directory_path() / ("tintmaze_bench_levelend_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        const Options o = benchgame::HeadlessOptions(dir_, true);
        boot_ = std::make_unique<Boot>(o);
        ok = boot_->Start();
        engine::Screen::SetResolution(o.width, o.height);
        engine::EventSystem::Install();
        engine::Input::SetSource(std::make_unique<platform::ScriptedInputSource>());
        Idle(600);  // loading, the game screen and the top bar
        ok = ok && UIManager::Instance() != nullptr &&
             UIManager::Instance()->UIHadInVisibleList(UIManager::Instance()->CachedPanel(EUITYPE::UIGameTop_Rs)) &&
             UIEffect_Rs::Opened() != nullptr;
    }
    ~Game() {
        boot_->Stop();
        engine::Input::Reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) boot_->Frame(kFrame);
    }
    void Frame() { boot_->Frame(kFrame); }

    bool ok = false;

private:
    fs::path dir_;
    std::unique_ptr<Boot> boot_;
};

Game& TheGame() {
    static Game game;
    return game;
}

// Times frames one by one; the caller's arm step runs untimed between rounds.
struct FrameStats {
    std::vector<double> micros;
    long long allocations = 0;

    void Time(benchmark::State& state, Game& game) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        const auto end = std::chrono::steady_clock::now();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    [[nodiscard]] double Median() {
        if (micros.empty()) return 0.0;
        std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
        return micros[micros.size() / 2];
    }
    void Report(benchmark::State& state) {
        state.counters["allocs_per_frame"] = micros.empty() ? 0.0 : static_cast<double>(allocations) / micros.size();
        state.counters["median_us"] = Median();
    }
};

double gIdleMedian = 0.0;

void BM_IdleGameScreen(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("the game did not reach the game screen with the top bar");
        return;
    }
    game.Idle(120);
    FrameStats stats;
    stats.micros.reserve(1 << 20);
    for (auto _ : state) stats.Time(state, game);
    stats.Report(state);
    gIdleMedian = stats.Median();
}
BENCHMARK(BM_IdleGameScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Opens the draw, lets its entrance finish, spins it and starts a burst of kBurstIcons diamonds.
bool ArmBusyMoment(Game& game) {
    UIManager* ui = UIManager::Instance();
    UIEffect_Rs* effect = UIEffect_Rs::Opened();
    if (ui == nullptr || effect == nullptr) return false;
    auto* draw = dynamic_cast<UIDiamondMore_Rs*>(
        ui->OpenUI(EUITYPE::UIDiamondMore_Rs, UIParams{UIParam(std::function<void()>([] {}))}));
    if (draw == nullptr) return false;
    game.Idle(60);
    draw->ChouJiang();
    effect->zuanShiCount = kBurstIcons;
    effect->AddZuanShiEffect(
        effect->transform()->position(), 1.0f, [] {}, false);
    game.Idle(kWarmFrames);
    return true;
}

void BM_BusiestFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("the game did not reach the game screen with the top bar");
        return;
    }
    FrameStats stats;
    stats.micros.reserve(1 << 20);
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            UIManager::Instance()->CloseUI(EUITYPE::UIDiamondMore_Rs);
            game.Idle(kSettleFrames);
            const bool armed = ArmBusyMoment(game);
            state.ResumeTiming();
            if (!armed) {
                state.SkipWithError("the draw or the reward overlay did not open");
                break;
            }
            left = kTimedPerRound;
        }
        stats.Time(state, game);
        --left;
    }
    stats.Report(state);
    if (gIdleMedian > 0.0) state.counters["busiest_over_idle"] = stats.Median() / gIdleMedian;
}
BENCHMARK(BM_BusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
