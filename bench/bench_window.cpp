// What a drawn frame costs in a window at 540×960 against a bare window's frame, in one run:
//   bare   pump events, clear, swap: the least any frame in an SDL+GL window costs
//   game   the whole game on its game screen as a returning player sees it (economy on): a game frame, the draw
//          and the swap
//   draw   the same with the diamond draw open and spinning
// Each case times kFrames frames once warm and prints its median in ms and its ratio to bare.
// Run under a display for window figures, e.g. xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_window
// (without one it falls back to the off-screen driver). Exit code 1 when a case could not run.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "BenchGame.h"
#include "app/Boot.h"
#include "core/App_Rs.h"
#include "core/GameData.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "platform/gl/GlRenderer.h"
#include "platform/null/ScriptedInputSource.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "ui/UIDiamondMore_Rs.h"
#include "ui/UIManager.h"
#include "ui/UIParam.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kWarm = 30;
constexpr int kFrames = 300;
constexpr float kStep = 1.0f / 60.0f;

platform::WindowConfig Config() {
    platform::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.vsync = false;  // the swap must not wait for a display refresh
    return config;
}

platform::GlRenderer* gRenderer = nullptr;  // the game's, to count the frames it found unchanged
int gUnchanged = 0;

// Median milliseconds of kFrames calls of frame, after kWarm untimed ones.
double MedianMs(const std::function<void()>& frame) {
    gUnchanged = 0;
    for (int i = 0; i < kWarm; ++i) frame();
    std::vector<double> ms;
    ms.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        if (gRenderer != nullptr && gRenderer->Stats().unchanged) ++gUnchanged;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + kFrames / 2, ms.end());
    return ms[kFrames / 2];
}

double Bare() {
    platform::SdlWindow window;
    if (!window.Open(Config())) return 0.0;
    const double ms = MedianMs([&window] {
        (void)window.Pump();
        glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        window.Swap();
    });
    window.Close();
    return ms;
}

struct GameFigures {
    double game = 0.0;
    double draw = 0.0;
    int gameUnchanged = 0;  // frames of kFrames the renderer found equal to the one before
    int drawUnchanged = 0;
};

GameFigures Game() {
    GameFigures out;
    const fs::path dir = fs::temp_directory_path() / ("tintmaze_bench_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const Options o = benchgame::HeadlessOptions(dir, true);
    {
        Boot boot(o);
        platform::DesktopPlatform desktop;
        if (boot.Start() && desktop.Open(Config(), false)) {
            engine::Screen::SetResolution(desktop.window().drawableWidth(), desktop.window().drawableHeight());
            engine::EventSystem::Install();
            engine::Input::SetSource(std::make_unique<platform::ScriptedInputSource>());
            auto frame = [&boot, &desktop] {
                (void)desktop.Frame();
                boot.Frame(kStep);
                desktop.Draw();
                desktop.Present();
            };
            for (int i = 0; i < 600; ++i) boot.Frame(kStep);  // loading, the game screen and the top bar
            // A returning player: a fresh one is asked for the outside games first, which is not the game screen.
            if (GameData* data = App_Rs::gameData) {
                data->arrSelectSkinId = {1, 2, 3};
                data->hasGuide = 1;
            }
            if (UIManager* ui = UIManager::Instance()) ui->CloseUI(EUITYPE::UIChooseGame_Rs);
            for (int i = 0; i < 120; ++i) boot.Frame(kStep);
            gRenderer = desktop.renderer();
            out.game = MedianMs(frame);
            out.gameUnchanged = gUnchanged;
            UIManager* ui = UIManager::Instance();
            auto* draw = ui == nullptr
                             ? nullptr
                             : dynamic_cast<UIDiamondMore_Rs*>(ui->OpenUI(
                                   EUITYPE::UIDiamondMore_Rs, UIParams{UIParam(std::function<void()>([] {}))}));
            if (draw != nullptr) {
                for (int i = 0; i < 60; ++i) boot.Frame(kStep);  // its entrance
                draw->ChouJiang();
                out.draw = MedianMs(frame);
                out.drawUnchanged = gUnchanged;
            }
        }
        gRenderer = nullptr;
        boot.Stop();
        engine::Input::Reset();
        desktop.Close();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return out;
}

}  // namespace

int main() {
    platform::DesktopPlatform::PrepareOffscreen();
    const double bare = Bare();
    const GameFigures game = Game();
    std::printf("median frame in a %dx%d window (%s)\n", kWidth, kHeight,
                std::getenv("DISPLAY") != nullptr ? "display" : "off-screen");
    std::printf("  bare clear and swap   %8.3f ms\n", bare);
    std::printf("  game screen           %8.3f ms  (%d of %d frames unchanged)\n", game.game, game.gameUnchanged,
                kFrames);
    std::printf("  diamond draw open     %8.3f ms  (%d of %d frames unchanged)\n", game.draw, game.drawUnchanged,
                kFrames);
    if (bare <= 0.0 || game.game <= 0.0 || game.draw <= 0.0) {
        std::printf("  a case could not run (no GL 3.3 window?)\n");
        return 1;
    }
    std::printf("  game / bare           %8.2f\n", game.game / bare);
    std::printf("  draw / bare           %8.2f\n", game.draw / bare);
    return 0;
}
