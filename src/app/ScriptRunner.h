#pragma once
// Runs a script: one command a line, '#' starts a comment. Commands run between frames; a command that waits
// (wait, frames, input) lets game time or frames pass before the next one runs.
// The command table belongs to the runner: the run adds its commands (input, panels…) with AddCommand, each
// with a usage line that --help-script prints and that a wrong call reports. Handlers may capture what the
// run owns, since the runner is made after it and gone before it.
// A failed command reports "FILE:LINE: expected …, found …" and the run exits 1.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Boot;

// Limits of script steps: a number past them is a wrong step (FILE:LINE), never a wrap-around or a hang.
inline constexpr double kScriptMaxWaitSeconds = 3600.0;             // wait: one hour of game time
inline constexpr long long kScriptMaxFrames = 216000;               // frames, drag: one hour at 60 frames a second
inline constexpr double kScriptMaxClockJump = 100.0 * 366 * 86400;  // clock ±: a hundred years, in seconds

struct StepOutcome {
    bool ok = true;
    std::string error;         // when !ok: what was expected and what was found; "" = the usage line
    long long waitFrames = 0;  // frames to run before the next command
    bool quit = false;         // stop the run now (exit 0)
    double waitSeconds = 0.0;  // game seconds to let pass before the next command (at least one frame)

    [[nodiscard]] static StepOutcome Fail(std::string error) { return {false, std::move(error), 0, false, 0.0}; }
    [[nodiscard]] static StepOutcome WrongUse() { return {false, {}, 0, false, 0.0}; }  // reported with the usage
    [[nodiscard]] static StepOutcome Frames(long long n) { return {true, {}, n, false, 0.0}; }
};

class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<StepOutcome(const Args& args)>;
    struct Command {
        std::string name;   // first word(s), e.g. "expect panel"
        std::string usage;  // "expect panel NAME open|closed|focused"
    };

    explicit ScriptRunner(Boot& boot);           // with the built-in commands (wait, frames, clock, expect …)
    ScriptRunner(const ScriptRunner&) = delete;  // built-in handlers point back at this runner
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    [[nodiscard]] bool Load(const std::string& path);                       // false: unreadable (logged)
    void LoadText(std::string_view text, std::string name);                 // tests
    void AddCommand(std::string name, Handler handler, std::string usage);  // replaces one of the same name
    [[nodiscard]] std::vector<Command> Commands() const;                    // by name

    [[nodiscard]] bool Done() const { return next_ >= lines_.size(); }
    // Runs commands until one waits, fails or quits; returns that command's outcome (ok when the script ended).
    StepOutcome RunUntilWait();
    [[nodiscard]] std::string Where() const;  // "FILE:LINE" of the last command run

    [[nodiscard]] static std::vector<std::string> Tokenize(std::string_view line);    // quotes keep spaces
    [[nodiscard]] static std::optional<double> ParseNumber(const std::string& text);  // finite numbers only
    [[nodiscard]] static std::optional<long long> ParseCount(const std::string& text, long long max);  // 0..max

private:
    struct Line {
        int number = 0;
        std::vector<std::string> words;
    };
    struct Entry {
        Handler handler;
        std::string usage;
    };
    StepOutcome Execute(const Line& line);
    void AddBuiltIns();

    Boot& boot_;
    std::map<std::string, Entry> commands_;
    std::string name_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    int lastLine_ = 0;
};
