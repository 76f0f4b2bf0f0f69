/*
 * Brings up the window, fonts, renderer and optional sound, and lends them to the engine's global
 * hooks for text metrics, audio output and vibration. Open has to succeed before Draw or Present
 * has any effect, because both return at once without a renderer. The app then pumps with Frame,
 * draws into the renderer's buffer and presents that buffer to the window. Close withdraws the
 * hooks before it destroys the objects behind them, and the destructor calls it too.
 */
#include "platform/sdl/DesktopPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/IAudioDevice.h"
#include "engine/Vibration.h"
#include "engine/ui/Text.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/PngWriter.h"
#include "platform/gl/FontLibrary.h"

namespace platform {

// Text measures with SDL_ttf while the fonts live; Text owns the adapter, the platform owns the fonts.
class FontMetricsAdapter final : public engine::IFontMetrics {
public:
    explicit FontMetricsAdapter(const FontLibrary* fonts) : fonts_(fonts) {}
    float Advance(std::string_view f, int s, char32_t c, bool b) const override { return fonts_->Advance(f, s, c, b); }
    float LineHeight(std::string_view f, int s) const override { return fonts_->LineHeight(f, s); }
    float Ascent(std::string_view f, int s) const override { return fonts_->Ascent(f, s); }

private:
    const FontLibrary* fonts_;
};

DesktopPlatform::DesktopPlatform() = default;

DesktopPlatform::~DesktopPlatform() {
    Close();
}

void DesktopPlatform::PrepareOffscreen() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, and a driver already chosen through SDL_VIDEODRIVER is
    // kept. SDL reads the variable when video starts, so this has to run before Open.
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0') &&
        std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

bool DesktopPlatform::Open(const WindowConfig& config, bool withAudio) {
    if (!window_.Open(config)) return false;
    IMG_Init(IMG_INIT_PNG);
    fonts_ = std::make_unique<FontLibrary>();
    const std::string chains =
        (std::filesystem::path(engine::Application::resourcesPath) / "Fonts" / "fonts.json").string();
    if (fonts_->Load(chains)) engine::Text::SetFontMetrics(std::make_unique<FontMetricsAdapter>(fonts_.get()));
    renderer_ = std::make_unique<GlRenderer>(fonts_.get());
    if (!renderer_->ok()) {
        engine::Debug::LogError("WINDOW: the renderer could not start");
        return false;
    }
    if (withAudio) {
        audio_ = std::make_unique<SdlAudioDevice>();
        if (audio_->ok()) engine::AudioOutput::Set(audio_.get());
    }
    // A hidden window starts no game controller support, so it is not offered as a vibrator.
    if (!config.hidden) engine::Vibration::Set(&window_);
    open_ = true;
    return true;
}

void DesktopPlatform::Close() {
    // After a failed renderer start open_ is still false but renderer_ is set, so the test needs
    // both to release that half-open state.
    if (!open_ && renderer_ == nullptr) return;
    engine::Vibration::Set(nullptr);
    engine::AudioOutput::Set(nullptr);
    engine::Text::SetFontMetrics(nullptr);
    audio_.reset();
    // The renderer holds a raw pointer to the fonts and works in the window's GL context, so it
    // goes before both.
    renderer_.reset();
    fonts_.reset();
    window_.Close();
    IMG_Quit();
    open_ = false;
}

bool DesktopPlatform::Frame() {
    return window_.Pump();
}

void DesktopPlatform::Draw() {
    if (renderer_ == nullptr) return;
    renderer_->RenderFrame();
    drawn_ = true;
}

void DesktopPlatform::Present() {
    if (renderer_ == nullptr) return;
    renderer_->PresentToWindow(window_.drawableWidth(), window_.drawableHeight());
    window_.Swap();
}

bool DesktopPlatform::Screenshot(const std::string& path) {
    if (renderer_ == nullptr) return false;
    // With nothing drawn yet, one frame is rendered so there are pixels to read.
    if (!drawn_) Draw();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer_->ReadPixels(rgba, w, h)) return false;
    return WritePng(path, rgba, w, h);
}

}  // namespace platform
