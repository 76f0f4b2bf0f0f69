#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, its events turned into engine input (mouse and
// the first finger down as the one pointer, keys, gamepad), application pause/focus events, resize and full screen.
//   Open       false when no window or no GL 3.3 context could be made (the reason is logged)
//   Pump       once a frame: reads SDL events; false once the user closed the window
//   PollFrame  the input gathered since the last call (engine::IInputSource)
//   hidden     a window that is never shown (headless screenshots; with SDL_VIDEODRIVER=offscreen no X is needed)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/IInputSource.h"
#include "engine/IVibrator.h"

struct SDL_Window;
typedef void* SDL_GLContext;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace platform {

struct WindowConfig {
    int width = 540;  // logical pixels
    int height = 960;
    bool fullscreen = false;
    std::optional<int> x, y;  // top-left in desktop coordinates; empty = centred
    bool hidden = false;
    bool vsync = true;
    std::string title = "Tintmaze";
};

// Where a window sits on the desktop, in logical pixels; for a full-screen window the windowed frame it
// returns to.
struct WindowFrame {
    std::optional<int> x, y;  // empty: never shown windowed at a known place (opened full screen, centred)
    int width = 0, height = 0;
    bool fullscreen = false;
};

struct DisplayBounds {
    int x = 0, y = 0, w = 0, h = 0;  // one connected display, desktop coordinates
};

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The window's size on a display whose usable area (less panels and docks) is usableW × usableH: the size asked
// for when its frame fits, else the largest size of the same shape whose frame does. `frameW`/`frameH` are
// what the window's decorations add (0 when not known); an area of 0 is unknown and changes nothing.
[[nodiscard]] WindowSize FitWindow(WindowSize asked, int usableW, int usableH, int frameW = 0, int frameH = 0);

class SdlWindow final : public engine::IInputSource, public engine::IVibrator {
public:
    static constexpr const char* kWindowClass = "tintmaze";  // = StartupWMClass of the desktop entry

    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;  // owns the window and context
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] bool Open(const WindowConfig& config);
    void Close();
    [[nodiscard]] bool Pump();
    void Swap();
    void ToggleFullscreen();
    void WaitForEvents(int milliseconds);   // sleeps until an event arrives (paused or minimised)
    [[nodiscard]] int RefreshRate() const;  // the display mode's rate in Hz; 0 when the display does not say

    [[nodiscard]] std::optional<WindowFrame> frame() const;      // empty while no window is open
    [[nodiscard]] static std::vector<DisplayBounds> Displays();  // empty without a video device
    [[nodiscard]] int drawableWidth() const { return drawableW_; }
    [[nodiscard]] int drawableHeight() const { return drawableH_; }
    [[nodiscard]] bool isPaused() const { return minimized_; }

    engine::InputFrame PollFrame() override;
    void Vibrate(int64_t milliseconds) override;                             // gamepad rumble; nothing without a pad
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;  // the pattern's total on-time
    void Cancel() override;

private:
    void FitFrame();  // after creation, once the decorations and the window's display are known
    void UpdateSize();
    void RememberWindowedFrame();  // while not full screen: the frame full screen returns to
    engine::Vec2 ToScreen(float windowX, float windowY) const;
    void HandleStick(int axis, int value);
    void PushKey(engine::KeyCode key, bool down);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_GameController* pad_ = nullptr;
    int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
    WindowFrame windowed_;
    bool minimized_ = false;
    bool quit_ = false;
    int stickX_ = 0, stickY_ = 0;            // -1, 0, 1: the stick's current direction, so it acts as a d-pad
    std::optional<int64_t> steeringFinger_;  // the touch that is the pointer; other fingers are ignored meanwhile
    engine::InputFrame pending_;
};

}  // namespace platform
