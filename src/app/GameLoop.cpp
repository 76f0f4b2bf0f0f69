#include "app/GameLoop.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/AutoPlayer.h"
#include "app/Boot.h"
#include "app/InputCommands.h"
#include "app/PanelCommands.h"
#include "app/RewardCommands.h"
#include "app/RunPlatform.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Redraw.h"
#include "platform/null/ScriptedInputSource.h"

namespace {

// Without any limit a headless run stops here, so a forgotten option never hangs a test machine.
constexpr long long kDefaultFrames = 600;

// Feeds the engine from the window (when there is one) and from script commands, in that order.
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

// What the script waits for before its next command: both the frames and the game seconds must pass.
struct ScriptWait {
    long long frames = 0;
    double seconds = 0.0;

    [[nodiscard]] bool IsPending() const { return frames > 0 || seconds > 0.0; }
    void Pass(float step) {
        if (frames > 0) --frames;
        seconds -= step;
    }
};

// With a fixed step, seconds become whole frames (nearest, at least one), so a headless wait lasts exactly
// as many frames as it always has; with real time the frames pass as the seconds do.
ScriptWait WaitFor(const StepOutcome& outcome, std::optional<float> fixedStep) {
    ScriptWait wait{outcome.waitFrames, outcome.waitSeconds};
    if (fixedStep && wait.seconds > 0.0) {
        wait.frames = std::max(wait.frames, std::max<long long>(1, std::llround(wait.seconds / *fixedStep)));
        wait.seconds = 0.0;
    }
    return wait;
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

struct Limits {
    long long frames = -1;  // stop after this many frames; -1 = no limit
    double seconds = -1.0;  // stop after this much game time (windowed); -1 = no limit
};

Limits LimitsOf(const Options& options, std::optional<float> fixedStep, bool scripted) {
    Limits l{options.frames, options.seconds};
    // A fixed step makes --seconds an exact frame count.
    if (fixedStep && l.seconds >= 0) l = {std::llround(l.seconds / *fixedStep), -1.0};
    if (fixedStep && l.frames < 0 && !scripted && options.autoplay == 0) l.frames = kDefaultFrames;
    return l;
}

// Steps frames until a limit, the script's end, a failed step, a quit or a closed window; returns the exit code.
int RunFrames(Boot& boot, RunPlatform& platform, ScriptRunner* script, AutoPlayer* autoPlayer, const Limits& limits) {
    int exitCode = 0;
    ScriptWait wait;
    long long frame = 0;
    double elapsed = 0.0;
    while (true) {
        if (script != nullptr && !wait.IsPending() && !script->Done()) {
            const StepOutcome outcome = script->RunUntilWait();
            if (!outcome.ok) {
                std::cerr << script->Where() << ": expected " << outcome.error << std::endl;
                return 1;
            }
            if (outcome.quit) break;
            wait = WaitFor(outcome, platform.fixedStep());
        }
        if (limits.frames >= 0 && frame >= limits.frames) break;
        if (limits.seconds >= 0 && elapsed >= limits.seconds) break;
        const bool unlimited = limits.frames < 0 && limits.seconds < 0 && autoPlayer == nullptr;
        if (unlimited && script != nullptr && script->Done() && !wait.IsPending()) break;

        if (!platform.Pump()) break;
        if (platform.IsAsleep()) continue;
        const float step = platform.NextStep();
        boot.Frame(step);
        elapsed += step;
        ++frame;
        wait.Pass(step);
        if (autoPlayer != nullptr && !autoPlayer->Frame()) exitCode = autoPlayer->exitCode();
        platform.Show();
        if (engine::Application::IsQuitRequested()) break;
        platform.Pace();
    }
    return exitCode;
}

void AddRunCommands(ScriptRunner& runner, platform::ScriptedInputSource& input, RunPlatform* platform) {
    InputCommands::Add(runner, input, platform);
    PanelCommands::AddCommands(runner);
    RewardCommands::AddCommands(runner);
}

}  // namespace

void PrintScriptCommands(std::ostream& out) {
    // Nothing starts: the handlers are listed, never called.
    Boot boot{Options{}};
    platform::ScriptedInputSource input;
    ScriptRunner runner(boot);
    AddRunCommands(runner, input, nullptr);
    for (const ScriptRunner::Command& c : runner.Commands()) out << c.usage << '\n';
}

int RunGame(const Options& options) {
    Boot boot(options);
    if (!boot.Start()) return 1;
    StateDump::AddBuiltInSections();
    RunPlatform platform;
    // Script and autoplay input; the engine's input source reads it until Input::Reset in finish.
    platform::ScriptedInputSource scriptInput;
    // The runner's handlers point at the input and the platform, so it is made after them and gone first.
    std::optional<ScriptRunner> script;
    const auto finish = [&](int exitCode) {
        script.reset();
        boot.Stop();
        engine::Input::Reset();
        platform.Close();
        StateDump::Clear();
        return exitCode;
    };
    const bool wantsScreenshots = !options.screenshot.empty() || ScriptTakesScreenshots(options.script);
    if (!platform.Open(options, wantsScreenshots)) return finish(1);

    // How often a window drew and how often its picture stood still (0 and 0 headless).
    StateDump::AddSection("render", [] {
        return "{\"presented\":" + std::to_string(engine::Redraw::presented()) +
               ",\"skipped\":" + std::to_string(engine::Redraw::skipped()) + "}";
    });
    engine::EventSystem::Install();
    engine::Input::SetSource(std::make_unique<MixedInput>(platform.playerInput(), &scriptInput));
    AutoPlayer::AddDumpSection();
    AutoPlayer::AddExtrasDumpSections();
    AutoPlayer::AddDailyDumpSection();
    std::optional<AutoPlayer> autoPlayer;
    if (options.autoplay > 0) autoPlayer.emplace(options.autoplay, scriptInput);
    if (!options.script.empty()) {
        script.emplace(boot);
        AddRunCommands(*script, scriptInput, &platform);
        if (!script->Load(options.script)) return finish(1);
    }

    const Limits limits = LimitsOf(options, platform.fixedStep(), script.has_value());
    int exitCode = RunFrames(boot, platform, script ? &*script : nullptr, autoPlayer ? &*autoPlayer : nullptr, limits);
    if (!options.screenshot.empty() && !platform.Screenshot(options.screenshot)) {
        std::cerr << "tintmaze: screenshot not written to " << options.screenshot << std::endl;
        exitCode = exitCode == 0 ? 1 : exitCode;
    }
    if (options.dumpState) std::cout << StateDump::Build(true) << std::endl;
    return finish(exitCode);
}
