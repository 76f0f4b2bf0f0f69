#include "app/RunPlatform.h"

#include <algorithm>
#include <iostream>

#include "app/WindowMemory.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/DesktopPlatform.h"

namespace {

// A long hitch (a dragged window, a debugger stop) must not throw the ball across the maze in one step.
constexpr float kMaxWindowStep = 0.1f;
constexpr int kAsleepWaitMs = 100;

}  // namespace

RunPlatform::RunPlatform() : desktop_(std::make_unique<platform::DesktopPlatform>()) {}

RunPlatform::~RunPlatform() {
    Close();
}

bool RunPlatform::Open(const Options& options, bool wantsScreenshots) {
    headless_ = options.headless;
    if (headless_) engine::Screen::SetResolution(options.width, options.height);
    if (headless_ && !wantsScreenshots) return true;
    if (headless_) platform::DesktopPlatform::PrepareOffscreen();
    platform::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    if (!headless_) RestorePlacement(options, config);
    config.hidden = headless_;
    config.vsync = !headless_;
    last_ = std::chrono::steady_clock::now();
    if (desktop_->Open(config, !headless_)) {
        // The window's drawable size wins in windowed runs; a hidden one keeps the size asked for.
        if (headless_) engine::Screen::SetResolution(options.width, options.height);
        return true;
    }
    desktop_->Close();
    if (!headless_) {
        std::cerr << "tintmaze: cannot open the game window (see the log above); run headless with --headless"
                  << std::endl;
        return false;
    }
    engine::Debug::LogWarning("SCREENSHOT: no OpenGL 3.3 off-screen context, screenshots unavailable");
    return true;
}

void RunPlatform::RestorePlacement(const Options& options, platform::WindowConfig& config) {
    windowFile_ = WindowMemory::PathIn(engine::Application::persistentDataPath);
    const std::optional<WindowPlacement> saved = WindowMemory::Load(windowFile_);
    std::vector<DisplayRect> displays;
    for (const platform::DisplayBounds& d : platform::SdlWindow::Displays()) displays.push_back({d.x, d.y, d.w, d.h});
    const WindowPlacement p = WindowMemory::Resolve(options, saved, displays);
    config.width = p.width;
    config.height = p.height;
    config.x = p.x;
    config.y = p.y;
    config.fullscreen = p.fullscreen;
    // A size the player chose by dragging is kept as it was; only a default or asked-for size is fitted.
    config.fitToDisplay = !saved || options.sizeGiven;
}

void RunPlatform::Close() {
    // Saved once, from the real window: a headless run or a window that never opened leaves the file alone.
    if (!windowFile_.empty() && desktop_->isOpen()) {
        if (const auto f = desktop_->window().frame())
            (void)WindowMemory::Save(windowFile_, {f->width, f->height, f->x, f->y, f->fullscreen});
    }
    windowFile_.clear();
    desktop_->Close();
}

bool RunPlatform::Pump() {
    return headless_ || desktop_->Frame();
}

bool RunPlatform::IsAsleep() {
    if (headless_ || !desktop_->window().isPaused()) return false;
    desktop_->window().WaitForEvents(kAsleepWaitMs);  // minimised: no frames, almost no CPU
    last_ = std::chrono::steady_clock::now();
    return true;
}

float RunPlatform::NextStep() {
    if (headless_) return engine::Time::fixedStep;
    const auto now = std::chrono::steady_clock::now();
    const float step = std::min(kMaxWindowStep, std::chrono::duration<float>(now - last_).count());
    last_ = now;
    return step;
}

engine::IRenderer& RunPlatform::frameRenderer() {
    if (headless_ || desktop_->renderer() == nullptr) return nullRenderer_;
    return *desktop_->renderer();
}

void RunPlatform::Present() {
    if (!headless_) desktop_->Present();
}

engine::IInputSource* RunPlatform::playerInput() {
    return headless_ || !desktop_->isOpen() ? nullptr : &desktop_->window();
}

std::optional<float> RunPlatform::fixedStep() const {
    if (headless_) return engine::Time::fixedStep;
    return std::nullopt;
}

bool RunPlatform::canScreenshot() const {
    return desktop_->isOpen();
}

bool RunPlatform::Screenshot(const std::string& path) {
    if (!desktop_->isOpen()) return false;
    desktop_->Draw();
    return desktop_->Screenshot(path);
}
