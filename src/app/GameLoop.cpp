#include "app/GameLoop.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/AutoPlayer.h"
#include "app/Boot.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "platform/null/ScriptedInputSource.h"
#include "platform/sdl/DesktopPlatform.h"

namespace {

// Without any limit a headless run stops here, so a forgotten option never hangs a test machine.
constexpr long long kDefaultFrames = 600;
constexpr float kMaxWindowStep = 0.1f;

// Feeds the engine from the window and from script commands, in that order.
class MixedInput final : public engine::IInputSource {
public:
    MixedInput(engine::IInputSource* window, platform::ScriptedInputSource* script)
        : window_(window), script_(script) {}
    engine::InputFrame PollFrame() override {
        engine::InputFrame f = window_ != nullptr ? window_->PollFrame() : engine::InputFrame{};
        engine::InputFrame s = script_->PollFrame();
        f.pointer.insert(f.pointer.end(), s.pointer.begin(), s.pointer.end());
        f.keys.insert(f.keys.end(), s.keys.begin(), s.keys.end());
        f.text += s.text;
        return f;
    }

private:
    engine::IInputSource* window_;
    platform::ScriptedInputSource* script_;
};

std::optional<engine::KeyCode> KeyByName(const std::string& name) {
    static const std::pair<const char*, engine::KeyCode> kKeys[] = {
        {"up", engine::KeyCode::UpArrow},
        {"down", engine::KeyCode::DownArrow},
        {"left", engine::KeyCode::LeftArrow},
        {"right", engine::KeyCode::RightArrow},
        {"w", engine::KeyCode::W},
        {"a", engine::KeyCode::A},
        {"s", engine::KeyCode::S},
        {"d", engine::KeyCode::D},
        {"enter", engine::KeyCode::Return},
        {"return", engine::KeyCode::Return},
        {"space", engine::KeyCode::Space},
        {"escape", engine::KeyCode::Escape},
        {"esc", engine::KeyCode::Escape},
        {"back", engine::KeyCode::Escape},
        {"backspace", engine::KeyCode::Backspace},
        {"f11", engine::KeyCode::F11},
        {"pad_up", engine::KeyCode::PadUp},
        {"pad_down", engine::KeyCode::PadDown},
        {"pad_left", engine::KeyCode::PadLeft},
        {"pad_right", engine::KeyCode::PadRight},
        {"pad_a", engine::KeyCode::PadA},
        {"pad_b", engine::KeyCode::PadB},
    };
    for (const auto& [n, k] : kKeys)
        if (name == n) return k;
    return std::nullopt;
}

StepOutcome Fail(std::string error) {
    return StepOutcome{false, std::move(error), 0, false};
}

void AddInputCommands(platform::ScriptedInputSource& input, platform::DesktopPlatform& desktop) {
    ScriptRunner::AddCommand("swipe", [&input](const ScriptRunner::Args& a) {
        if (a.size() != 1) return Fail("swipe left|right|up|down");
        const engine::Vec2 c{engine::Screen::width * 0.5f, engine::Screen::height * 0.45f};
        // A quarter of the screen width in six frames: well past any swipe threshold, like a quick flick.
        const float d = engine::Screen::width * 0.25f;
        engine::Vec2 to = c;
        if (a[0] == "left")
            to.x -= d;
        else if (a[0] == "right")
            to.x += d;
        else if (a[0] == "up")
            to.y += d;
        else if (a[0] == "down")
            to.y -= d;
        else
            return Fail("swipe left|right|up|down, found '" + a[0] + "'");
        input.Swipe(c, to, 6);
        return StepOutcome{true, {}, 8, false};
    });
    ScriptRunner::AddCommand("key", [&input](const ScriptRunner::Args& a) {
        const auto key = a.size() == 1 ? KeyByName(a[0]) : std::nullopt;
        if (!key)
            return Fail("key up|down|left|right|w|a|s|d|enter|space|escape|f11|pad_*, found '" +
                        (a.empty() ? std::string() : a[0]) + "'");
        input.Key(*key);
        return StepOutcome{true, {}, 2, false};
    });
    ScriptRunner::AddCommand("tap", [&input](const ScriptRunner::Args& a) {
        if (a.size() != 1) return Fail("tap PATH");
        engine::GameObject* go = engine::GameObject::Find(a[0]);
        if (go == nullptr) return Fail("a button at " + a[0] + ", found no such node");
        if (!go->activeInHierarchy()) return Fail("an active button at " + a[0] + ", found it inactive");
        auto* button = go->GetComponent<engine::Button>();
        if (button == nullptr) return Fail("a button at " + a[0] + ", found a node without one");
        if (!button->interactable) return Fail("an interactable button at " + a[0] + ", found it not interactable");
        engine::RectTransform* rt = go->rectTransform();
        if (rt == nullptr) return Fail("a UI button at " + a[0]);
        const engine::Rect r = rt->WorldRect();
        input.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        return StepOutcome{true, {}, 3, false};
    });
    ScriptRunner::AddCommand("screenshot", [&desktop](const ScriptRunner::Args& a) {
        if (a.size() != 1) return Fail("screenshot FILE");
        if (!desktop.isOpen()) return Fail("a renderer for screenshots, found none (no GL 3.3)");
        desktop.Draw();
        if (!desktop.Screenshot(a[0])) return Fail("screenshot written to " + a[0]);
        return StepOutcome{};
    });
}

bool ScriptTakesScreenshots(const std::string& path) {
    if (path.empty()) return false;
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    for (const std::string& w : {std::string("\nscreenshot "), std::string("screenshot ")})
        if (ss.str().find(w) != std::string::npos) return true;
    return false;
}

}  // namespace

int RunGame(const Options& options) {
    const bool headless = options.headless;
    const bool wantsGl = !headless || !options.screenshot.empty() || ScriptTakesScreenshots(options.script);
    Boot boot(options);
    if (!boot.Start()) return 1;
    StateDump::AddBuiltInSections();

    platform::DesktopPlatform desktop;
    if (wantsGl) {
        if (headless) platform::DesktopPlatform::PrepareOffscreen();
        platform::WindowConfig config;
        config.width = options.width;
        config.height = options.height;
        config.fullscreen = options.fullscreen;
        config.hidden = headless;
        config.vsync = !headless;
        if (!desktop.Open(config, !headless)) {
            desktop.Close();
            if (!headless) {
                std::cerr << "tintmaze: cannot open the game window (see the log above); run headless with --headless"
                          << std::endl;
                return 1;
            }
            engine::Debug::LogWarning("SCREENSHOT: no OpenGL 3.3 off-screen context, screenshots unavailable");
        }
    }
    if (headless) engine::Screen::SetResolution(options.width, options.height);

    auto scripted = std::make_unique<platform::ScriptedInputSource>();
    platform::ScriptedInputSource* scriptInput = scripted.get();
    engine::Input::Install();
    engine::Input::SetSource(
        std::make_unique<MixedInput>(desktop.isOpen() && !headless ? &desktop.window() : nullptr, scriptInput));
    AddInputCommands(*scriptInput, desktop);
    AutoPlayer::AddDumpSection();
    std::optional<AutoPlayer> autoPlayer;
    if (options.autoplay > 0) autoPlayer.emplace(options.autoplay, *scriptInput);

    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        script.emplace(boot);
        if (!script->Load(options.script)) return 1;
    }

    const float fixedStep = engine::Time::fixedStep;
    long long frameLimit = -1;
    double secondsLimit = -1.0;
    if (options.frames >= 0) frameLimit = options.frames;
    if (options.seconds >= 0) secondsLimit = options.seconds;
    if (headless && secondsLimit >= 0) frameLimit = std::llround(secondsLimit / fixedStep);
    if (headless && frameLimit < 0 && !script && options.autoplay == 0) frameLimit = kDefaultFrames;

    int exitCode = 0;
    long long waitFrames = 0, frame = 0;
    auto last = std::chrono::steady_clock::now();
    double elapsed = 0.0;
    while (true) {
        if (script && waitFrames == 0 && !script->Done()) {
            const StepOutcome outcome = script->RunUntilWait();
            if (!outcome.ok) {
                std::cerr << script->Where() << ": expected " << outcome.error << std::endl;
                exitCode = 1;
                break;
            }
            if (outcome.quit) break;
            waitFrames = outcome.waitFrames;
        }
        if (frameLimit >= 0 && frame >= frameLimit) break;
        if (!headless && secondsLimit >= 0 && elapsed >= secondsLimit) break;
        if (headless && frameLimit < 0 && script && script->Done() && waitFrames == 0 && options.autoplay == 0) break;

        float step = fixedStep;
        if (!headless) {
            if (!desktop.Frame()) break;
            if (desktop.window().isPaused()) {
                desktop.window().WaitForEvents(100);  // minimised: no frames, almost no CPU
                last = std::chrono::steady_clock::now();
                continue;
            }
            const auto now = std::chrono::steady_clock::now();
            step = std::min(kMaxWindowStep, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        boot.Frame(step);
        elapsed += step;
        ++frame;
        if (waitFrames > 0) --waitFrames;
        if (autoPlayer && !autoPlayer->Frame()) exitCode = autoPlayer->exitCode();
        if (!headless) {
            desktop.Draw();
            desktop.Present();
        }
        if (engine::Application::IsQuitRequested()) break;
    }
    if (!options.screenshot.empty()) {
        if (!desktop.isOpen() || (desktop.Draw(), !desktop.Screenshot(options.screenshot))) {
            std::cerr << "tintmaze: screenshot not written to " << options.screenshot << std::endl;
            exitCode = exitCode == 0 ? 1 : exitCode;
        }
    }
    if (options.dumpState) std::cout << StateDump::Build(true) << std::endl;
    boot.Stop();
    engine::Input::Reset();
    desktop.Close();
    StateDump::Clear();
    ScriptRunner::ClearCommands();
    return exitCode;
}
