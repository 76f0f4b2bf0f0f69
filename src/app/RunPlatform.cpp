#include "app/RunPlatform.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "app/WindowMemory.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Redraw.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/DesktopPlatform.h"

namespace {

// A long hitch (a dragged window, a debugger stop) must not throw the ball across the maze in one step.
constexpr float kMaxWindowStep = 0.1f;
constexpr int kAsleepWaitMs = 100;
// Displays that do not tell their rate are taken as the common one.
constexpr int kUnknownDisplayRate = 60;

}  // namespace

int FrameRateCap(int asked, int displayRate) {
    const int display = displayRate > 0 ? displayRate : kUnknownDisplayRate;
    if (asked <= 0) return display;
    // More frames than a known display shows are never seen; an unknown one may be faster than assumed.
    return displayRate > 0 ? std::min(asked, displayRate) : asked;
}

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
    last_ = Clock::now();
    if (desktop_->Open(config, !headless_)) {
        // The window's drawable size wins in windowed runs; a hidden one keeps the size asked for.
        if (headless_) engine::Screen::SetResolution(options.width, options.height);
        if (!headless_) StartPacing(options.maxFpsGiven ? options.maxFps : savedMaxFps_);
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
    savedMaxFps_ = saved ? saved->maxFps : 0;
}

void RunPlatform::StartPacing(int maxFps) {
    const int cap = FrameRateCap(maxFps, desktop_->window().RefreshRate());
    period_ = std::chrono::duration<double>(1.0 / cap);
    due_ = Clock::now();
    engine::Redraw::Reset();
    engine::Debug::Log("WINDOW: at most " + std::to_string(cap) + " frames a second");
}

void RunPlatform::Close() {
    // Saved once, from the real window: a headless run or a window that never opened leaves the file alone.
    if (!windowFile_.empty() && desktop_->isOpen()) {
        if (const auto f = desktop_->window().frame())
            (void)WindowMemory::Save(windowFile_, {f->width, f->height, f->x, f->y, f->fullscreen, savedMaxFps_});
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
    last_ = due_ = Clock::now();
    // Shown again, the window's contents may be gone.
    engine::Redraw::Request();
    return true;
}

float RunPlatform::NextStep() {
    if (headless_) return engine::Time::fixedStep;
    const auto now = Clock::now();
    const float step = std::min(kMaxWindowStep, std::chrono::duration<float>(now - last_).count());
    last_ = now;
    return step;
}

void RunPlatform::Show() {
    if (headless_ || desktop_->renderer() == nullptr) return;
    if (!engine::Redraw::IsNeeded()) {
        engine::Redraw::MarkSkipped();
        return;
    }
    desktop_->Draw();
    desktop_->Present();
    engine::Redraw::MarkDrawn();
}

void RunPlatform::Pace() {
    if (headless_ || period_.count() <= 0.0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(period_);
    due_ += period;
    const auto now = Clock::now();
    // Far behind (a slow frame, a dragged window): start the beat afresh rather than rush frames to catch up.
    if (due_ + period < now) due_ = now;
    if (due_ > now) std::this_thread::sleep_until(due_);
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
