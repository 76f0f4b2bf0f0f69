/*
 * Runs a text script step by step against the running game. LoadText splits the text into lines of
 * words and drops the empty ones; RunUntilWait then hands them in order to Execute, which picks a
 * handler from commands_ by the first words of the line. It returns when a step fails, quits or
 * asks for a wait, and the next call goes on with the line after it, so the waiting itself is left
 * to the caller. The constructor adds the built-in commands; others must come in through
 * AddCommand before their lines run.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Boot.h"
#include "app/StateDump.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace {

StepOutcome Fail(std::string error) {
    return StepOutcome::Fail(std::move(error));
}

// The fake clock stays where dates have four-digit years: 1970-01-01 to 9999-12-31.
constexpr double kClockLatestSeconds = 253402300799.0;

// "+25h", "-30m", "+10s", "+2d" → seconds
std::optional<double> ParseOffset(const std::string& text) {
    // Three characters are the least that can work: a sign, one digit and a unit.
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const char unit = text.back();
    const auto n = ScriptRunner::ParseNumber(text.substr(1, text.size() - 2));
    if (!n) return std::nullopt;
    double scale = 0;
    switch (unit) {
        case 's':
            scale = 1;
            break;
        case 'm':
            scale = 60;
            break;
        case 'h':
            scale = 3600;
            break;
        case 'd':
            scale = 86400;
            break;
        default:
            return std::nullopt;
    }
    // -30m gives -1 × 30 × 60 = -1800 seconds; +1.5h gives 5400, as fractions are allowed.
    return (text[0] == '-' ? -1.0 : 1.0) * *n * scale;
}

// Compares a dump value with the script's text: numbers numerically, text exactly.
bool SameValue(const std::string& found, const std::string& expected) {
    if (found == expected) return true;
    const auto a = ScriptRunner::ParseNumber(found), b = ScriptRunner::ParseNumber(expected);
    // The tolerance is a millionth of the expected value but at least 1e-6: an expected 2000
    // accepts a difference of about 0.002, an expected 0.5 one of 0.000001.
    if (a && b) return std::fabs(*a - *b) <= 1e-6 * std::max(1.0, std::fabs(*b));
    // A dump value can stand in JSON quotes, while Tokenize has taken the script's own quotes off,
    // so they are put back for this comparison.
    return found == "\"" + expected + "\"";
}

std::string Joined(const ScriptRunner::Args& args, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < args.size(); ++i) s += (i > from ? " " : "") + args[i];
    return s;
}

}  // namespace

ScriptRunner::ScriptRunner(Boot& boot) : boot_(boot) {
    AddBuiltIns();
}

// Adding a name again replaces the earlier handler and usage. Execute looks up names of at most
// three words joined by single spaces, so a longer name would not be found.
void ScriptRunner::AddCommand(std::string name, Handler handler, std::string usage) {
    commands_[std::move(name)] = Entry{std::move(handler), std::move(usage)};
}

std::vector<ScriptRunner::Command> ScriptRunner::Commands() const {
    std::vector<Command> list;
    for (const auto& [name, entry] : commands_) list.push_back(Command{name, entry.usage});
    return list;
}

// stod throws for text without a number and for a value out of range; both become nullopt, as do
// 12x (not read to its end), inf and nan.
std::optional<double> ScriptRunner::ParseNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// Goes through ParseNumber, so 1e3 counts as 1000 and 2.0 as 2, while 2.5 is refused. The range is
// tested before the cast because casting a double that does not fit is undefined.
std::optional<long long> ScriptRunner::ParseCount(const std::string& text, long long max) {
    const auto v = ParseNumber(text);
    if (!v || *v < 0 || *v > static_cast<double>(max) || std::floor(*v) != *v) return std::nullopt;
    return static_cast<long long>(*v);
}

// Splits at spaces, tabs and carriage returns, and drops a comment from a # that starts a word: a
// "b c" d#e # f gives the words a, b c and d#e. A quote left open runs to the end of the line.
std::vector<std::string> ScriptRunner::Tokenize(std::string_view line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                cur += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            // Opening a quote already counts as a word, which lets "" give an empty one.
            quoted = inWord = true;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(cur));
            // A moved-from string has no certain content, so it is cleared before the next word.
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(cur));
    return words;
}

// When the file cannot be read, the script loaded before stays as it was.
bool ScriptRunner::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Debug::LogError("SCRIPT: cannot read '" + path + "'");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    LoadText(ss.str(), path);
    return true;
}

// Replaces the earlier script and starts at the top of the new one. Blank and comment lines are
// counted though not kept, so that Where gives the line number as the file has it.
void ScriptRunner::LoadText(std::string_view text, std::string name) {
    name_ = std::move(name);
    lines_.clear();
    next_ = 0;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        // The last line may have no newline: find then returns npos, and min turns that into the
        // end of the text.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        ++number;
        auto words = Tokenize(text.substr(pos, end - pos));
        if (!words.empty()) lines_.push_back(Line{number, std::move(words)});
        if (end == text.size()) break;
        pos = end + 1;
    }
}

std::string ScriptRunner::Where() const {
    return name_ + ":" + std::to_string(lastLine_);
}

StepOutcome ScriptRunner::RunUntilWait() {
    while (!Done()) {
        // next_ moves on before the step runs, so a step that fails or waits is not run again by
        // the next call. line refers into lines_, so a handler must not load another script
        // meanwhile.
        const Line& line = lines_[next_++];
        lastLine_ = line.number;
        StepOutcome outcome = Execute(line);
        // frames 0 asks for no wait, so the next line runs within the same call.
        if (!outcome.ok || outcome.quit || outcome.waitFrames > 0 || outcome.waitSeconds > 0) return outcome;
    }
    return {};
}

StepOutcome ScriptRunner::Execute(const Line& line) {
    // Longest command name first: "expect panel" before "expect".
    for (std::size_t n = std::min<std::size_t>(line.words.size(), 3); n >= 1; --n) {
        // For expect pref coins = 5 the name expect pref coins is not found but expect pref is,
        // and the handler gets coins, = and 5. LoadText keeps no empty lines, so words[0] exists.
        std::string name = line.words[0];
        for (std::size_t i = 1; i < n; ++i) name += " " + line.words[i];
        auto it = commands_.find(name);
        if (it == commands_.end()) continue;
        Args args(line.words.begin() + static_cast<std::ptrdiff_t>(n), line.words.end());
        StepOutcome outcome;
        try {
            outcome = it->second.handler(args);
        } catch (const std::exception& e) {
            // A std::exception from a handler becomes a failed step instead of leaving
            // RunUntilWait.
            return Fail(std::string("command '") + name + "' failed: " + e.what());
        }
        // A handler that fails without an error text gets its usage and the whole script line as
        // the message.
        if (!outcome.ok && outcome.error.empty())
            outcome.error = it->second.usage + ", found '" + Joined(line.words, 0) + "'";
        return outcome;
    }
    return Fail("a known command, found '" + line.words[0] + "'");
}

void ScriptRunner::AddBuiltIns() {
    AddCommand(
        "wait",
        [](const Args& a) {
            const auto s = a.size() == 1 ? ParseNumber(a[0]) : std::nullopt;
            if (!s || *s < 0 || *s > kScriptMaxWaitSeconds) return StepOutcome::WrongUse();
            StepOutcome outcome = StepOutcome::Frames(1);  // even "wait 0" lets one frame pass
            outcome.waitSeconds = *s;
            return outcome;
        },
        "wait SECONDS (0 to 3600)");
    AddCommand(
        "frames",
        [](const Args& a) {
            const auto n = a.size() == 1 ? ParseCount(a[0], kScriptMaxFrames) : std::nullopt;
            if (!n) return StepOutcome::WrongUse();
            return StepOutcome::Frames(*n);
        },
        "frames N (whole, 0 to 216000)");
    AddCommand(
        "quit",
        [](const Args&) {
            return StepOutcome{true, {}, 0, true};
        },
        "quit");
    AddCommand(
        "pause",
        [](const Args&) {
            engine::Application::NotifyPause(true);
            return StepOutcome{};
        },
        "pause");
    AddCommand(
        "resume",
        [](const Args&) {
            engine::Application::NotifyPause(false);
            return StepOutcome{};
        },
        "resume");
    AddCommand(
        "dump",
        [](const Args&) {
            std::cout << StateDump::Build(true) << std::endl;
            return StepOutcome{};
        },
        "dump");
    AddCommand(
        "clock",
        [this](const Args& a) {
            engine::FakeClock* clock = boot_.fakeClock();
            if (clock == nullptr) return Fail("a fake clock (a headless run, or a window started with --clock)");
            if (a.size() != 1) return StepOutcome::WrongUse();
            // A leading sign means a jump from the clock's present time; otherwise the word is
            // taken as an absolute time.
            if (a[0].starts_with('+') || a[0].starts_with('-')) {
                const auto offset = ParseOffset(a[0]);
                if (!offset || std::fabs(*offset) > kScriptMaxClockJump)
                    return Fail("an offset like +25h up to a hundred years (units s, m, h, d), found '" + a[0] + "'");
                // The target is worked out before the clock is touched, so a refused jump leaves
                // it as it was. With the clock at 3600 s, -2h gives 3600 - 7200 = -3600 and is
                // refused.
                const double to = static_cast<double>(clock->NowUnixMs()) / 1000.0 + *offset;
                if (to < 0.0 || to > kClockLatestSeconds)
                    return Fail("a time between 1970 and 9999 after " + a[0] + ", found one outside");
                clock->Advance(*offset);
                return StepOutcome{};
            }
            if (!clock->SetIso(a[0])) return Fail("a time like 2026-12-24T09:00:00, found '" + a[0] + "'");
            return StepOutcome{};
        },
        "clock +25h|ISO");
    AddCommand(
        "expect pref",
        [](const Args& a) {
            // The = must be a word of its own, so KEY=VALUE without spaces is wrong use.
            if (a.size() < 3 || a[1] != "=") return StepOutcome::WrongUse();
            const std::string expected = Joined(a, 2);
            if (!engine::PlayerPrefs::HasKey(a[0]))
                return Fail("pref " + a[0] + " = " + expected + ", found no such key");
            const std::string found = engine::PlayerPrefs::ValueText(a[0]);
            if (!SameValue(found, expected)) return Fail("pref " + a[0] + " = " + expected + ", found " + found);
            return StepOutcome{};
        },
        "expect pref KEY = VALUE");
    AddCommand(
        "expect data",
        [](const Args& a) {
            if (a.size() < 3 || a[1] != "=") return StepOutcome::WrongUse();
            const std::string expected = Joined(a, 2);
            const std::string found = StateDump::Lookup(a[0]);
            // An empty result is read as no such field and is not compared, not even with an empty
            // VALUE.
            if (found.empty()) return Fail("data " + a[0] + " = " + expected + ", found no such field");
            if (!SameValue(found, expected)) return Fail("data " + a[0] + " = " + expected + ", found " + found);
            return StepOutcome{};
        },
        "expect data FIELD = VALUE");
    AddCommand(
        "expect node",
        [](const Args& a) {
            if (a.size() < 2) return StepOutcome::WrongUse();
            engine::GameObject* go = engine::GameObject::Find(a[0]);
            const std::string& want = a[1];
            // missing is tested before the null check, as it is the one state for which finding no
            // node is the success.
            if (want == "missing") return go == nullptr ? StepOutcome{} : Fail("node " + a[0] + " missing, found it");
            if (go == nullptr) return Fail("node " + a[0] + " " + want + ", found no such node");
            if (want == "text") {
                // The label text must be a single word to the runner, so one with spaces has to be
                // quoted, unlike the VALUE of expect data.
                if (a.size() != 3) return StepOutcome::WrongUse();
                auto* label = go->GetComponent<engine::Text>();
                // The node's own label comes first, then one beneath it, so PATH may name a button
                // whose caption is a child.
                if (label == nullptr) label = go->GetComponentInChildren<engine::Text>(true);
                if (label == nullptr) return Fail("node " + a[0] + " with a text label, found none");
                if (label->text != a[2])
                    return Fail("node " + a[0] + " text \"" + a[2] + "\", found \"" + label->text + "\"");
                return StepOutcome{};
            }
            if (want == "active" && !go->activeInHierarchy()) return Fail("node " + a[0] + " active, found inactive");
            if (want == "inactive" && go->activeInHierarchy()) return Fail("node " + a[0] + " inactive, found active");
            if (want != "active" && want != "inactive") return StepOutcome::WrongUse();
            return StepOutcome{};
        },
        "expect node PATH active|inactive|missing|text \"…\"");
}
