/*
 * Opens an SDL window with an OpenGL context, fits it to the display and turns SDL events into
 * engine input. Pump drains the event queue into pending_, and PollFrame hands that batch over and
 * starts a new one, so Pump has to run first for fresh input to appear. Size events go through
 * UpdateSize, which keeps the logical size, the pixel size and engine::Screen in step; ToScreen
 * relies on those sizes to place the pointer. windowed_ holds the last ordinary frame, so it
 * survives full screen, and pad_ serves both input and rumble.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#endif

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/ui/Redraw.h"

namespace platform {
namespace {

// Keycodes follow the keyboard layout, so W is the key that types w, wherever it sits. Keypad
// Enter shares Return and the system Back key shares Escape. Keys not listed give None, which
// PushKey drops.
engine::KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP:
            return engine::KeyCode::UpArrow;
        case SDLK_DOWN:
            return engine::KeyCode::DownArrow;
        case SDLK_LEFT:
            return engine::KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return engine::KeyCode::RightArrow;
        case SDLK_w:
            return engine::KeyCode::W;
        case SDLK_a:
            return engine::KeyCode::A;
        case SDLK_s:
            return engine::KeyCode::S;
        case SDLK_d:
            return engine::KeyCode::D;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::KeyCode::Return;
        case SDLK_SPACE:
            return engine::KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::KeyCode::Escape;
        case SDLK_BACKSPACE:
            return engine::KeyCode::Backspace;
        case SDLK_F11:
            return engine::KeyCode::F11;
        case SDLK_h:
            return engine::KeyCode::H;
        case SDLK_TAB:
            return engine::KeyCode::Tab;
        default:
            return engine::KeyCode::None;
    }
}

// Covers the d-pad and the four face buttons; shoulder, stick and menu buttons give None and so
// never reach the input frame.
engine::KeyCode MapPad(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return engine::KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return engine::KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return engine::KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return engine::KeyCode::PadRight;
        case SDL_CONTROLLER_BUTTON_A:
            return engine::KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return engine::KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_Y:
            return engine::KeyCode::PadY;
        case SDL_CONTROLLER_BUTTON_X:
            return engine::KeyCode::PadX;
        default:
            return engine::KeyCode::None;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps a few allocations for the life of the process and is unloaded at exit; the leak
// checker then cannot name them and so cannot suppress them. Pinning the driver libraries keeps them named.
int PinDriver(dl_phdr_info* info, std::size_t, void*) {
    // The main program is listed with an empty name and is skipped. Returning 0 tells
    // dl_iterate_phdr to go on to the next library.
    const char* name = info->dlpi_name;
    if (name == nullptr || *name == '\0') return 0;
    for (const char* part : {"dri", "gallium", "LLVM", "EGL", "GLX", "glapi", "GLdispatch"})
        if (std::strstr(name, part) != nullptr) {
            // RTLD_NOLOAD loads nothing new: it only finds the library already in memory, and
            // RTLD_NODELETE then keeps it there until the process ends. One matching part is
            // enough, hence the break.
            dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    return 0;
}
#endif

}  // namespace

// For example, 540×960 asked on a usable 1920×900 with a 30 pixel title bar leaves room for
// 1920×870. The ratios are 3.56 and 0.90625, the smaller one wins, and the result is 489×870.
WindowSize FitWindow(WindowSize asked, int usableW, int usableH, int frameW, int frameH) {
    const int roomW = usableW - frameW, roomH = usableH - frameH;
    // Any size that is zero or negative means there is nothing to fit against; returning here also
    // keeps the divisions below from dividing by zero.
    if (usableW <= 0 || usableH <= 0 || roomW <= 0 || roomH <= 0 || asked.width <= 0 || asked.height <= 0) return asked;
    if (asked.width <= roomW && asked.height <= roomH) return asked;
    // The shape is kept: the side that overflows more sets the scale, rounded down so the frame fits.
    const double k = std::min(static_cast<double>(roomW) / asked.width, static_cast<double>(roomH) / asked.height);
    // The cast drops the fraction, so an extreme shape could end with a side of 0; the lower limit
    // of 1 prevents that.
    return {std::max(1, static_cast<int>(asked.width * k)), std::max(1, static_cast<int>(asked.height * k))};
}

namespace {

// The display a window placed at (x, y) opens on; the first one when it is centred or off every display.
int DisplayAt(std::optional<int> x, std::optional<int> y) {
    // One coordinate alone does not place the window, the same rule Open applies.
    if (!x || !y) return 0;
    const SDL_Point at{*x, *y};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0 && SDL_PointInRect(&at, &r)) return i;
    }
    return 0;
}

}  // namespace

SdlWindow::~SdlWindow() {
    Close();
}

// A false return can leave a window or context already made in the members; Close or the
// destructor releases them.
bool SdlWindow::Open(const WindowConfig& config) {
    // The window's class names the program, so a dock groups it with its desktop entry (StartupWMClass); X11
    // reads the class from the environment, Wayland's app id from the hint.
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, kWindowClass);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Debug::LogError(std::string("WINDOW: no video device: ") + SDL_GetError());
        return false;
    }
    // The result is not checked, since the game also runs without a gamepad. Without this
    // subsystem no controller events arrive, so pad_ stays null for a hidden window.
    if (!config.hidden) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL reads the GL attributes while it creates the window and the context, so all of them have
    // to be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own frame buffer and copies only the colour here: the window needs no depth
    // or stencil buffer (2 MB at 540×960 that the software driver would keep for nothing).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = config.width, h = config.height;
    SDL_Rect usable{};
    // A hidden window skips the fitting and so keeps exactly the size asked for, whatever the
    // display. The flag is used again after creation for FitFrame.
    const bool knowsArea = !config.hidden && SDL_GetDisplayUsableBounds(DisplayAt(config.x, config.y), &usable) == 0;
    if (knowsArea) {
        // No decorations are passed yet because their size is unknown before the window exists;
        // FitFrame makes the second, exact pass.
        const WindowSize fit = FitWindow({w, h}, usable.w, usable.h);
        w = fit.width;
        h = fit.height;
    }
    const bool placed = config.x.has_value() && config.y.has_value();
    const int x = placed ? *config.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? *config.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(config.title.c_str(), x, y, w, h, flags);
    if (window_ == nullptr) {
        engine::Debug::LogError(std::string("WINDOW: cannot open a window: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        engine::Debug::LogError(std::string("WINDOW: OpenGL 3.3 core is not available: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(PinDriver, nullptr);
#endif
    // Runs before UpdateSize so that the sizes read there can already include the correction.
    if (knowsArea) FitFrame();
    // epoxy reports the version as major × 10 + minor, so 3.3 is 33. It asks the current context,
    // which is why SDL_GL_MakeCurrent comes first.
    if (epoxy_gl_version() < 33) {
        engine::Debug::LogError("WINDOW: OpenGL 3.3 core is not available (got " + std::to_string(epoxy_gl_version()) +
                                ")");
        return false;
    }
    // An interval of -1 asks for adaptive sync, where a late frame is swapped at once instead of
    // waiting for the next refresh. Drivers that refuse it get plain vsync, 1.
    if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // Opened full screen, the frame to return to is the one asked for, not the display's.
    windowed_ = {config.x, config.y, w, h, false};
    // A lone x or y was not used for placing the window, so it is not remembered either. For an
    // ordinary window UpdateSize then fills in the real position; opened full screen, the position
    // stays empty.
    if (!placed) windowed_.x = windowed_.y = std::nullopt;
    UpdateSize();
    return true;
}

void SdlWindow::FitFrame() {
    // The decorations are known only once the window exists: a frame that pokes out of the area shrinks.
    int top = 0, left = 0, bottom = 0, right = 0;
    // Some video drivers cannot report the borders; the size chosen before creation then stands.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const WindowSize fit = FitWindow({w, h}, usable.w, usable.h, left + right, top + bottom);
    // left + right and top + bottom are what the frame adds to the client size, and
    // SDL_SetWindowSize takes the client size alone. No resize is requested when the window
    // already fits.
    if (fit.width != w || fit.height != h) SDL_SetWindowSize(window_, fit.width, fit.height);
}

// The window's own mode is asked first, then the desktop mode of the display it is on. SDL reports
// 0 for an unspecified rate, so a successful call alone is not enough to accept the answer.
int SdlWindow::RefreshRate() const {
    if (window_ == nullptr) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0;
}

// The context goes before the window it was made for. Each pointer is cleared after release, so
// the destructor finds nothing left to do after an explicit Close.
void SdlWindow::Close() {
    if (pad_ != nullptr) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

std::optional<WindowFrame> SdlWindow::frame() const {
    if (window_ == nullptr) return std::nullopt;
    WindowFrame f = windowed_;
    // The windowed copy is always stored with fullscreen false, so the live state is read here.
    // SDL's desktop full-screen flag contains the plain full-screen bit, hence the test against 0
    // matches either kind.
    f.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return f;
}

std::vector<DisplayBounds> SdlWindow::Displays() {
    std::vector<DisplayBounds> out;
    // Asked just before the window opens, so the video subsystem stays up for it: quitting here would close
    // the display connection only for the window to open it again (a tenth of the start-up). The subsystem
    // counts its users and the window never quits it, so nothing else changes.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        // A display whose bounds cannot be read is left out, so positions in the list need not
        // match SDL's display indices.
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

void SdlWindow::RememberWindowedFrame() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // In these states the position and size are not those of the ordinary window. Leaving early
    // keeps the last good frame, which is the one to return to.
    if ((flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    windowed_.x = x;
    windowed_.y = y;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void SdlWindow::UpdateSize() {
    RememberWindowedFrame();
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    // On a high-density display this is larger than the logical size: a 540×960 window at scale 2
    // has 1080×1920 drawable pixels.
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // SDL can send both SIZE_CHANGED and RESIZED for one resize; comparing first means the engine
    // is told only about a real change.
    if (drawableW_ != engine::Screen::width || drawableH_ != engine::Screen::height)
        engine::Screen::SetResolution(drawableW_, drawableH_);
}

// SDL counts y down from the top in logical units, while the engine gets y up from the bottom in
// pixels. With a 540×960 window and 1080×1920 pixels, (100, 200) becomes (200, 1920 - 400) = (200,
// 1520). A window size of 0 falls back to scale 1 instead of dividing by zero.
engine::Vec2 SdlWindow::ToScreen(float x, float y) const {
    const float sx = windowW_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW_) : 1.0f;
    const float sy = windowH_ > 0 ? static_cast<float>(drawableH_) / static_cast<float>(windowH_) : 1.0f;
    return {x * sx, static_cast<float>(drawableH_) - y * sy};
}

// Dropping None here lets callers pass the result of MapKey or MapPad straight on.
void SdlWindow::PushKey(engine::KeyCode key, bool down) {
    if (key != engine::KeyCode::None) pending_.keys.push_back({key, down});
}

void SdlWindow::HandleStick(int axis, int value) {
    // The left stick acts as a d-pad: crossing 60 % of its travel is one press.
    constexpr int kThreshold = 32767 * 6 / 10;
    // The threshold works out at 19660, and a value has to exceed it: 20000 gives 1, 19660 gives
    // 0, -20000 gives -1.
    const int dir = value > kThreshold ? 1 : value < -kThreshold ? -1 : 0;
    int& cur = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    // A moving stick sends a stream of values; only a change of direction goes further, so a held
    // stick gives one press.
    if (dir == cur) return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    // SDL's vertical axis grows downwards, so a positive value means PadDown.
    auto keyFor = [horizontal](int d) {
        return horizontal ? (d > 0 ? engine::KeyCode::PadRight : engine::KeyCode::PadLeft)
                          : (d > 0 ? engine::KeyCode::PadDown : engine::KeyCode::PadUp);
    };
    // The old direction is released before the new one is pressed. A flick from -1 straight to 1
    // gives PadLeft up and then PadRight down, so both are never held at once.
    if (cur != 0) PushKey(keyFor(cur), false);
    if (dir != 0) PushKey(keyFor(dir), true);
    cur = dir;
}

// Empties SDL's queue in one call, so several events of a frame end up in pending_ in the order
// they arrived. quit_ is never cleared here: once the window was closed, every later call returns
// false as well.
bool SdlWindow::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // What the player does may change the picture before any state the renderer reads does (a press
        // highlight, a drag); an uncovered or resized window must be shown again even when nothing changed.
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
            e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP ||
            e.type == SDL_FINGERMOTION || e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT ||
            e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP)
            engine::Redraw::Request();
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        RememberWindowedFrame();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // Minimizing may send both MINIMIZED and HIDDEN, and coming back both
                        // RESTORED and SHOWN. minimized_ lets the first of each pair through, so
                        // the application gets one pause and one resume. It also ignores the SHOWN
                        // event of a window that was never paused.
                        if (!minimized_) engine::Application::NotifyPause(true);
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (minimized_) engine::Application::NotifyPause(false);
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine::Application::NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine::Application::NotifyFocus(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events below cover touches
                // The engine numbers left 0 and right 1; the middle and any extra buttons all
                // become 2.
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                pending_.pointer.push_back(
                    {e.type == SDL_MOUSEBUTTONDOWN ? engine::PointerEventType::Down : engine::PointerEventType::Up,
                     ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), button});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pending_.pointer.push_back({engine::PointerEventType::Move,
                                            ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                            0});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // One finger steers: the first one down, until it lifts. Devices number fingers as they like,
                // so the id is remembered rather than assumed.
                if (e.type == SDL_FINGERDOWN) {
                    // A second finger while one is steering is ignored, and its later moves and
                    // lift fail the id check below.
                    if (steeringFinger_) break;
                    steeringFinger_ = e.tfinger.fingerId;
                } else if (steeringFinger_ != e.tfinger.fingerId) {
                    // An empty optional differs from every id, so moves and lifts are also dropped
                    // while no finger steers, for instance from a finger still down after the
                    // steering one lifted.
                    break;
                } else if (e.type == SDL_FINGERUP) {
                    // Only the ownership ends here; the Up event itself is still queued below.
                    steeringFinger_.reset();
                }
                const engine::PointerEventType t = e.type == SDL_FINGERDOWN ? engine::PointerEventType::Down
                                                   : e.type == SDL_FINGERUP ? engine::PointerEventType::Up
                                                                            : engine::PointerEventType::Move;
                // SDL gives finger positions as fractions of the window from 0 to 1. Multiplying
                // by the logical size makes them window coordinates like the mouse's, so ToScreen
                // handles both.
                pending_.pointer.push_back(
                    {t,
                     ToScreen(e.tfinger.x * static_cast<float>(windowW_), e.tfinger.y * static_cast<float>(windowH_)),
                     0});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // Auto-repeat is dropped so that a held key is one press. Repeated characters
                // still arrive through SDL_TEXTINPUT.
                if (down && e.key.repeat != 0) break;
                if (down && ((e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0) ||
                             e.key.keysym.sym == SDLK_F11)) {
                    // The press that toggles full screen is used up here, so Alt+Enter does not
                    // also act as a Return press in the game.
                    ToggleFullscreen();
                    break;
                }
                PushKey(MapKey(e.key.keysym.sym), down);
                break;
            }
            case SDL_TEXTINPUT:
                // Several text events may come before the next PollFrame, so their UTF-8 pieces
                // are joined in order.
                pending_.text += e.text.text;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device, which is a device index; for a removed one it is an
                // instance id, hence the different lookup below. Only one pad is held at a time,
                // and others are ignored while it is open.
                if (pad_ == nullptr) pad_ = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad_ != nullptr && SDL_GameControllerFromInstanceID(e.cdevice.which) == pad_) {
                    SDL_GameControllerClose(pad_);
                    pad_ = nullptr;
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                PushKey(MapPad(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // Only the left stick steers; the right stick and the triggers are ignored.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    HandleStick(e.caxis.axis, e.caxis.value);
                break;
            default:
                break;
        }
    }
    return !quit_;
}

engine::InputFrame SdlWindow::PollFrame() {
    engine::InputFrame f = std::move(pending_);
    // A moved-from frame has unspecified contents, so it is reset explicitly; otherwise old events
    // could be delivered twice.
    pending_ = {};
    return f;
}

void SdlWindow::Swap() {
    if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

void SdlWindow::ToggleFullscreen() {
    if (window_ == nullptr) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Refreshes the sizes at once rather than waiting for the resize event. The windowed frame is
    // left alone while the full-screen flag is set.
    UpdateSize();
}

void SdlWindow::WaitForEvents(int milliseconds) {
    // With a null event pointer SDL leaves the event in the queue, so the next Pump still sees it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

// Zero and negative times do nothing, and one rumble lasts at most 2000 ms: a request for 5000 is
// cut to 2000.
void SdlWindow::Vibrate(int64_t milliseconds) {
    if (pad_ != nullptr && milliseconds > 0)
        SDL_GameControllerRumble(pad_, 0x6000, 0xA000, static_cast<Uint32>(std::min<int64_t>(milliseconds, 2000)));
}

// The pattern alternates pause and vibration, starting with a pause, so the odd entries are the
// on-times. {0, 100, 50, 200} adds up to one rumble of 300 ms; the pauses and the repeat index are
// not used.
void SdlWindow::Vibrate(const std::vector<int64_t>& pattern, int) {
    int64_t on = 0;
    for (std::size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];
    Vibrate(on);
}

void SdlWindow::Cancel() {
    // A new rumble replaces the running one, and zero strength stops it.
    if (pad_ != nullptr) SDL_GameControllerRumble(pad_, 0, 0, 0);
}

}  // namespace platform
