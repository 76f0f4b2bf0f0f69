// Cost of one headless frame of the whole game, as a player would leave it.
//   BM_EngineFrameEmpty     baseline: a frame of an empty world (the engine's own overhead)
//   BM_GameFrame/P          the game screen idle with P pop-ups open (0, 2, 5); counter allocs_per_frame
//   BM_GameFrameAfterSwipes/N   the same idle frame after N swipes in one level (0, 100, 1000)
//   BM_StillGameFrameInAWindow  BM_GameFrame/0 plus the window's question whether the picture changed; counter
//                           drawn_per_s: the frames a window would draw a second (the background's drift)
// Compare within one run (ratios). The game boots from the source assets into a temporary data directory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/Boot.h"
#include "core/App_Rs.h"
#include "core/GameData.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Redraw.h"
#include "game/GameManager.h"
#include "game/PlayerMove.h"
#include "platform/null/ScriptedInputSource.h"
#include "ui/UIManager.h"

#include "AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// One booted game for the whole program (a second boot in one process is not supported), left on the game
// screen of its first level. The swipe benchmarks run in rising order and add only the swipes still missing.
class Game {
public:
    Game() {
        dir_ = fs::temp_directory_path() / ("tintmaze_bench_frame_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        Options o = benchgame::HeadlessOptions(dir_, false);
        boot_ = std::make_unique<Boot>(o);
        ok = boot_->Start();
        engine::Screen::SetResolution(o.width, o.height);
        auto input = std::make_unique<platform::ScriptedInputSource>();
        input_ = input.get();
        engine::EventSystem::Install();
        engine::Input::SetSource(std::move(input));
        Idle(480);  // the loading panel fills its bar and opens the game screen
        // A returning player: a fresh one is asked for the outside games first, which is not the idle game screen.
        if (GameData* data = App_Rs::gameData) {
            data->arrSelectSkinId = {1, 2, 3};
            data->hasGuide = 1;
        }
        UIManager::Instance()->CloseUI(EUITYPE::UIChooseGame_Rs);
        Idle(120);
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

    // Swipes back and forth along one open line, so the level is never won; each swipe waits out its slide.
    int SwipeUpTo(int total) {
        while (swiped_ < total) {
            const int got = SwipeBackAndForth(total - swiped_);
            if (got == 0) break;
            swiped_ += got;
        }
        return swiped_;
    }

    bool ok = false;

private:
    int SwipeBackAndForth(int swipes) {
        PlayerMove* ball = PlayerMove::Instance();
        if (ball == nullptr) return 0;
        const maze::Direction dirs[] = {maze::Direction::Left, maze::Direction::Right, maze::Direction::Up,
                                        maze::Direction::Down};
        int done = 0;
        for (int i = 0; i < swipes; ++i) {
            // Try the opposite of the last working direction first; fall back to any that slides.
            for (maze::Direction d : dirs) {
                const int startX = ball->EndXPos, startY = ball->EndYPos;
                ball->MoveTowards(d);
                for (int f = 0; f < 120 && ball->isMove; ++f) Frame();
                if (ball->EndXPos != startX || ball->EndYPos != startY) {
                    ++done;
                    break;
                }
            }
        }
        Idle(60);
        return done;
    }

    fs::path dir_;
    int swiped_ = 0;
    std::unique_ptr<Boot> boot_;
    platform::ScriptedInputSource* input_ = nullptr;
};

void MeasureFrames(benchmark::State& state, Game& game) {
    long long allocations = 0, iterations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        game.Frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++iterations;
    }
    state.counters["allocs_per_frame"] = iterations > 0 ? static_cast<double>(allocations) / iterations : 0.0;
}

void BM_EngineFrameEmpty(benchmark::State& state) {
    engine::World::Get().Clear();
    for (auto _ : state) engine::World::Get().Tick(kFrame);
}
BENCHMARK(BM_EngineFrameEmpty)->Unit(benchmark::kMicrosecond);

Game& TheGame() {
    static Game game;
    return game;
}

void BM_GameFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    const EUITYPE popups[] = {EUITYPE::UISet_Rs, EUITYPE::UIInstructions_Rs, EUITYPE::UIFiveStar_Rs,
                              EUITYPE::UIAgree_Rs, EUITYPE::UIGuoChang};
    std::vector<UIBase*> open;
    for (int i = 0; i < state.range(0); ++i) open.push_back(UIManager::Instance()->OpenUI(popups[i]));
    game.Idle(240);
    MeasureFrames(state, game);
    for (UIBase* p : open) UIManager::Instance()->CloseUI(p);
    game.Idle(120);
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_GameFrameAfterSwipes(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    const int level = GameManager::Instance() != nullptr ? GameManager::Instance()->LevelID : -1;
    state.counters["swipes"] = game.SwipeUpTo(static_cast<int>(state.range(0)));
    if (GameManager::Instance() == nullptr || GameManager::Instance()->LevelID != level) {
        state.SkipWithError("the level changed while swiping");
        return;
    }
    MeasureFrames(state, game);
}
BENCHMARK(BM_GameFrameAfterSwipes)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StillGameFrameInAWindow(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    game.Idle(240);
    engine::Redraw::Reset();
    for (auto _ : state) {
        game.Frame();
        if (engine::Redraw::IsNeeded()) {
            engine::Redraw::MarkDrawn();
        } else {
            engine::Redraw::MarkSkipped();
        }
    }
    const auto frames = static_cast<double>(engine::Redraw::presented() + engine::Redraw::skipped());
    state.counters["drawn_per_s"] =
        frames > 0 ? static_cast<double>(engine::Redraw::presented()) / (frames * kFrame) : 0;
}
BENCHMARK(BM_StillGameFrameInAWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
