/*
 * Runs the game in a plain loop with a fixed step and no window. Boot starts first, then the
 * script is loaded and the limits become one frame count. Each pass lets the script act, tests the
 * stop conditions and only then steps a frame.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <iostream>
#include <optional>

#include "app/Boot.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"

namespace {

// Upper bound for runs that give no limit at all, so a forgotten option never hangs a test machine.
constexpr long long kDefaultFrames = 600;

}  // namespace

int RunHeadless(const Options& options) {
    Boot boot(options);
    if (!boot.Start()) return 1;
    StateDump::AddBuiltInSections();

    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        script.emplace(boot);
        if (!script->Load(options.script)) return 1;
    }
    const float step = engine::Time::fixedStep;
    long long limit = -1;
    if (options.frames >= 0) limit = options.frames;
    // Seconds replace --frames when both are given. With a step of 1/60 s, 2 seconds become 120
    // frames.
    if (options.seconds >= 0) limit = std::llround(options.seconds / step);
    if (limit < 0 && !script && options.autoplay == 0) limit = kDefaultFrames;

    int exitCode = 0;
    long long waitFrames = 0;
    long long frame = 0;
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
        if (limit >= 0 && frame >= limit) break;
        if (limit < 0 && script && script->Done() && waitFrames == 0) break;
        boot.Frame(step);
        ++frame;
        // Counted down after the frame, so a wait of 2 lets two whole frames pass before the
        // script goes on.
        if (waitFrames > 0) --waitFrames;
        if (engine::Application::IsQuitRequested()) break;
    }
    // The dump is built while the game is still up; Stop and Clear come after it.
    if (options.dumpState) std::cout << StateDump::Build(true) << std::endl;
    boot.Stop();
    StateDump::Clear();
    return exitCode;
}
