#pragma once
// Runs a headless script: one command a line, '#' starts a comment. Commands run between frames; a command
// that waits (wait, frames) lets the given number of frames pass before the next one runs.
// Subsystems add their own commands with AddCommand (open/close panels, swipes, taps…).
// A failed command reports "FILE:LINE: what was expected, what was found" and the run exits 1.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Boot;

struct StepOutcome {
    bool ok = true;
    std::string error;         // when !ok: what was expected and what was found
    long long waitFrames = 0;  // frames to run before the next command
    bool quit = false;         // stop the run now (exit 0)
};

class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<StepOutcome(const Args& args)>;

    explicit ScriptRunner(Boot& boot);

    [[nodiscard]] bool Load(const std::string& path);           // false: unreadable (logged)
    void LoadText(std::string_view text, std::string name);     // tests
    static void AddCommand(std::string name, Handler handler);  // name = first word(s), e.g. "expect panel"
    static void ClearCommands();

    [[nodiscard]] bool Done() const { return next_ >= lines_.size(); }
    // Runs commands until one waits, fails or quits; returns that command's outcome (ok when the script ended).
    StepOutcome RunUntilWait();
    [[nodiscard]] std::string Where() const;  // "FILE:LINE" of the last command run

    [[nodiscard]] static std::vector<std::string> Tokenize(std::string_view line);  // quotes keep spaces

private:
    struct Line {
        int number = 0;
        std::vector<std::string> words;
    };
    StepOutcome Execute(const Line& line);
    void AddBuiltIns();

    Boot& boot_;
    std::string name_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    int lastLine_ = 0;
};
