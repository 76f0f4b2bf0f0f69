#pragma once
// What stands behind the engine's interfaces in one run: the one place where a windowed and a headless run
// differ, so the game loop reads the same for both.
//                    windowed                             headless
//   player input     the window (engine::IInputSource)    none: only the script and autoplay steer
//   frame renderer   GlRenderer, shown every frame        NullRenderer: frames are not drawn
//   screenshots      the window's renderer                a hidden GL window, opened only when asked for
//   frame step       wall time, capped at 0.1 s (vsync)   the engine's fixed step, 1/60 s
//   asleep           while the window is minimised        never
// Each frame: Pump, IsAsleep (skip the frame when true), NextStep, the game's frame, frameRenderer, Present.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/Cli.h"
#include "engine/IRenderer.h"

namespace engine {
class IInputSource;
}
namespace platform {
class DesktopPlatform;
struct WindowConfig;
}  // namespace platform

class RunPlatform {
public:
    RunPlatform();
    ~RunPlatform();
    RunPlatform(const RunPlatform&) = delete;  // owns the window
    RunPlatform& operator=(const RunPlatform&) = delete;

    // lifecycle
    [[nodiscard]] bool Open(const Options& options, bool wantsScreenshots);  // false: a windowed run got no window
    void Close();

    // one frame, in this order
    [[nodiscard]] bool Pump();       // false: the player closed the window
    [[nodiscard]] bool IsAsleep();   // minimised: has waited up to 0.1 s for events; skip the frame
    [[nodiscard]] float NextStep();  // game seconds this frame
    [[nodiscard]] engine::IRenderer& frameRenderer();
    void Present();  // shows what frameRenderer drew (windowed)

    // queries
    [[nodiscard]] engine::IInputSource* playerInput();       // nullptr in headless runs
    [[nodiscard]] std::optional<float> fixedStep() const;    // seconds; empty when real time
    [[nodiscard]] bool Screenshot(const std::string& path);  // draws now; false: no GL (logged)
    [[nodiscard]] bool canScreenshot() const;

private:
    // windowed: the size, place and full-screen state remembered in the data directory, under the command line's
    void RestorePlacement(const Options& options, platform::WindowConfig& config);

    bool headless_ = false;
    std::string windowFile_;  // where Close saves the window's frame; "" = nothing to save
    std::unique_ptr<platform::DesktopPlatform> desktop_;
    engine::NullRenderer nullRenderer_;
    std::chrono::steady_clock::time_point last_{};  // the previous windowed frame
};
