#pragma once
// Everything the desktop build needs from SDL in one owner: window + GL context, renderer, fonts and sound.
// The app opens it for windowed runs and for headless runs that take screenshots (hidden window).
//   Open          false when no window or GL 3.3 (logged); the caller decides whether that is fatal
//   Frame         pumps events (false: the window was closed)
//   Draw          renders the scene into the frame buffer; Present shows it in the window
//   Screenshot    PNG of exactly the last drawn frame, at the window's pixel size

#include <memory>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace platform {

class FontLibrary;
class GlRenderer;
class SdlAudioDevice;

class DesktopPlatform {
public:
    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;  // owns the window
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    [[nodiscard]] bool Open(const WindowConfig& config, bool withAudio);
    void Close();
    [[nodiscard]] bool Frame();
    void Draw();
    void Present();
    [[nodiscard]] bool Screenshot(const std::string& path);

    [[nodiscard]] SdlWindow& window() { return window_; }
    [[nodiscard]] GlRenderer* renderer() { return renderer_.get(); }
    [[nodiscard]] bool isOpen() const { return open_; }

    static void PrepareOffscreen();  // selects the off-screen video driver when there is no display

private:
    SdlWindow window_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    bool open_ = false;
    bool drawn_ = false;
};

}  // namespace platform
