#pragma once
// Runs the real tintmaze program headless, as a player's tools would, and reads its state dump.
// Each Harness has its own throw-away data folder, so runs in one test share saves and tests don't.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RunResult {
    int exitCode = -1;
    std::string out;      // stdout
    std::string err;      // stderr (log lines)
    nlohmann::json dump;  // parsed --dump-state output, null when absent
};

// A first start with the economy on (the default stand-in, or the debug flags forcing it) stops at the game
// choice and then at the big gift. Script lines that pass both as a player would, choosing the first game and
// confirming, then close the gift unclaimed so balances still start from zero: for runs about something else.
// Afterwards the run stands in the maze, about 10 s of game time in.
std::string PassFirstEntry();

class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs with --headless --data-dir DIR --dump-state --quiet plus args; script text goes to a temp file.
    RunResult Run(const std::vector<std::string>& args, const std::string& script = "");
    // The same without --headless: the real window loop, drawn off-screen (SDL_VIDEODRIVER=offscreen) and
    // stopped after a minute, so a run that never ends fails instead of hanging the test.
    RunResult RunWindowed(const std::vector<std::string>& args, const std::string& script = "");
    // The same in a real X window: a private Xvfb server with a 1280×1024 screen, started for this run and gone
    // after it (xvfb-run), Mesa's software GL, the machine's own thread count; stopped after two minutes.
    RunResult RunInXvfb(const std::vector<std::string>& args, const std::string& script = "");
    // RunInXvfb, while `watch` is handed the X screen's pixels as the server holds them (an XWD image of the
    // whole screen) about every 50 ms until the run ends: what the window really shows, not what the game drew.
    RunResult RunInXvfbWatching(const std::vector<std::string>& args, const std::string& script,
                                const std::function<void(const std::string& screen)>& watch);
    [[nodiscard]] static bool HasXvfb();  // xvfb-run is installed (tools/deps.sh)
    // Headless, killed with SIGKILL once its stdout shows `marker` (e.g. from a script's dump): nothing at exit
    // runs, no save, no final dump. exitCode is 137 when killed at the marker, -1 when it never came (a minute).
    RunResult RunKilledAt(const std::string& marker, const std::vector<std::string>& args, const std::string& script);
    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }
    [[nodiscard]] std::string Path(const std::string& name) const { return dataDir_ + "/" + name; }

private:
    RunResult Launch(const std::string& launcher, const std::string& mode, const std::vector<std::string>& args,
                     const std::string& script);

    std::string root_;
    std::string dataDir_;
    int runs_ = 0;
};
