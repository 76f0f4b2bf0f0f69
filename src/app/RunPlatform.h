#pragma once
// What stands behind the engine's interfaces in one run: the one place where a windowed and a headless run
// differ, so the game loop reads the same for both.
//                    windowed                             headless
//   player input     the window (engine::IInputSource)    none: only the script and autoplay steer
//   frame renderer   GlRenderer, drawn when the picture   NullRenderer: frames are not drawn
//                    changed (engine::Redraw)
//   screenshots      the window's renderer                a hidden GL window, opened only when asked for
//   frame step       wall time, capped at 0.1 s           the engine's fixed step, 1/60 s
//   pace             at most --max-fps frames a second    none: as fast as the machine goes
//                    (0: the display's rate, 60 when it
//                    does not say), whether or not the
//                    swap waits; sleeps out the rest
//   asleep           while the window is minimised        never
// Each frame: Pump, IsAsleep (skip the frame when true), NextStep, the game's frame, Show, Pace.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/Cli.h"

namespace engine {
class IInputSource;
}
namespace platform {
class DesktopPlatform;
struct WindowConfig;
}  // namespace platform

// Frames a second a window shows at most: `asked` (0 = the display's rate), never more than a display that
// says its rate (displayRate > 0) refreshes; 60 when neither says.
[[nodiscard]] int FrameRateCap(int asked, int displayRate);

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
    void Show();                     // windowed: draws and presents the frame when its picture changed
    void Pace();                     // windowed: sleeps until the next frame is due (no busy wait)

    // queries
    [[nodiscard]] engine::IInputSource* playerInput();       // nullptr in headless runs
    [[nodiscard]] std::optional<float> fixedStep() const;    // seconds; empty when real time
    [[nodiscard]] bool Screenshot(const std::string& path);  // draws now; false: no GL (logged)
    [[nodiscard]] bool canScreenshot() const;
    [[nodiscard]] double framePeriod() const { return period_.count(); }  // seconds between frames; 0 headless

private:
    // windowed: the size, place and full-screen state remembered in the data directory, under the command line's
    void RestorePlacement(const Options& options, platform::WindowConfig& config);
    void StartPacing(int maxFps);  // 0 = the display's rate

    using Clock = std::chrono::steady_clock;

    bool headless_ = false;
    std::string windowFile_;  // where Close saves the window's frame; "" = nothing to save
    int savedMaxFps_ = 0;     // the file's "maxFps", written back as it was (the command line is for one run)
    std::chrono::duration<double> period_{0.0};  // seconds a frame at least; 0 = unpaced
    Clock::time_point due_{};                    // when the next frame may start
    std::unique_ptr<platform::DesktopPlatform> desktop_;
    Clock::time_point last_{};  // the previous windowed frame
};
