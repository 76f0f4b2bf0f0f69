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

std::map<std::string, ScriptRunner::Handler>& Commands() {
    static std::map<std::string, ScriptRunner::Handler> commands;
    return commands;
}

StepOutcome Fail(std::string error) {
    return StepOutcome{false, std::move(error), 0, false};
}

std::optional<double> ParseNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// "+25h", "-30m", "+10s", "+2d" → seconds
std::optional<double> ParseOffset(const std::string& text) {
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const char unit = text.back();
    const auto n = ParseNumber(text.substr(1, text.size() - 2));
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
    return (text[0] == '-' ? -1.0 : 1.0) * *n * scale;
}

// Compares a dump value with the script's text: numbers numerically, text exactly.
bool SameValue(const std::string& found, const std::string& expected) {
    if (found == expected) return true;
    const auto a = ParseNumber(found), b = ParseNumber(expected);
    if (a && b) return std::fabs(*a - *b) <= 1e-6 * std::max(1.0, std::fabs(*b));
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

void ScriptRunner::AddCommand(std::string name, Handler handler) {
    Commands()[std::move(name)] = std::move(handler);
}

void ScriptRunner::ClearCommands() {
    Commands().clear();
}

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
            quoted = inWord = true;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(cur));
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

void ScriptRunner::LoadText(std::string_view text, std::string name) {
    name_ = std::move(name);
    lines_.clear();
    next_ = 0;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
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
        const Line& line = lines_[next_++];
        lastLine_ = line.number;
        StepOutcome outcome = Execute(line);
        if (!outcome.ok || outcome.quit || outcome.waitFrames > 0) return outcome;
    }
    return {};
}

StepOutcome ScriptRunner::Execute(const Line& line) {
    // Longest command name first: "expect panel" before "expect".
    for (std::size_t n = std::min<std::size_t>(line.words.size(), 3); n >= 1; --n) {
        std::string name = line.words[0];
        for (std::size_t i = 1; i < n; ++i) name += " " + line.words[i];
        auto it = Commands().find(name);
        if (it == Commands().end()) continue;
        Args args(line.words.begin() + static_cast<std::ptrdiff_t>(n), line.words.end());
        try {
            return it->second(args);
        } catch (const std::exception& e) {
            return Fail(std::string("command '") + name + "' failed: " + e.what());
        }
    }
    return Fail("a known command, found '" + line.words[0] + "'");
}

void ScriptRunner::AddBuiltIns() {
    AddCommand("wait", [](const Args& a) {
        const auto s = a.size() == 1 ? ParseNumber(a[0]) : std::nullopt;
        if (!s || *s < 0) return Fail("wait SECONDS");
        return StepOutcome{true, {}, std::max<long long>(1, std::llround(*s / engine::Time::fixedStep)), false};
    });
    AddCommand("frames", [](const Args& a) {
        const auto n = a.size() == 1 ? ParseNumber(a[0]) : std::nullopt;
        if (!n || *n < 0) return Fail("frames N");
        return StepOutcome{true, {}, static_cast<long long>(*n), false};
    });
    AddCommand("quit", [](const Args&) { return StepOutcome{true, {}, 0, true}; });
    AddCommand("pause", [](const Args&) {
        engine::Application::NotifyPause(true);
        return StepOutcome{};
    });
    AddCommand("resume", [](const Args&) {
        engine::Application::NotifyPause(false);
        return StepOutcome{};
    });
    AddCommand("dump", [](const Args&) {
        std::cout << StateDump::Build(true) << std::endl;
        return StepOutcome{};
    });
    Boot* boot = &boot_;
    AddCommand("clock", [boot](const Args& a) {
        engine::FakeClock* clock = boot->fakeClock();
        if (clock == nullptr) return Fail("a fake clock (headless run)");
        if (a.size() != 1) return Fail("clock +25h | clock ISO");
        if (const auto offset = ParseOffset(a[0])) {
            clock->Advance(*offset);
            return StepOutcome{};
        }
        if (!clock->SetIso(a[0])) return Fail("a time like 2026-12-24T09:00:00, found '" + a[0] + "'");
        return StepOutcome{};
    });
    AddCommand("expect pref", [](const Args& a) {
        if (a.size() < 3 || a[1] != "=") return Fail("expect pref KEY = VALUE");
        const std::string expected = Joined(a, 2);
        if (!engine::PlayerPrefs::HasKey(a[0])) return Fail("pref " + a[0] + " = " + expected + ", found no such key");
        const std::string found = engine::PlayerPrefs::ValueText(a[0]);
        if (!SameValue(found, expected)) return Fail("pref " + a[0] + " = " + expected + ", found " + found);
        return StepOutcome{};
    });
    AddCommand("expect data", [](const Args& a) {
        if (a.size() < 3 || a[1] != "=") return Fail("expect data FIELD = VALUE");
        const std::string expected = Joined(a, 2);
        const std::string found = StateDump::Lookup(a[0]);
        if (found.empty()) return Fail("data " + a[0] + " = " + expected + ", found no such field");
        if (!SameValue(found, expected)) return Fail("data " + a[0] + " = " + expected + ", found " + found);
        return StepOutcome{};
    });
    AddCommand("expect node", [](const Args& a) {
        if (a.size() < 2) return Fail("expect node PATH active|inactive|missing|text \"…\"");
        engine::GameObject* go = engine::GameObject::Find(a[0]);
        const std::string& want = a[1];
        if (want == "missing") return go == nullptr ? StepOutcome{} : Fail("node " + a[0] + " missing, found it");
        if (go == nullptr) return Fail("node " + a[0] + " " + want + ", found no such node");
        if (want == "text") {
            if (a.size() != 3) return Fail("expect node PATH text \"…\"");
            auto* label = go->GetComponent<engine::Text>();
            if (label == nullptr) label = go->GetComponentInChildren<engine::Text>(true);
            if (label == nullptr) return Fail("node " + a[0] + " with a text label, found none");
            if (label->text != a[2])
                return Fail("node " + a[0] + " text \"" + a[2] + "\", found \"" + label->text + "\"");
            return StepOutcome{};
        }
        if (want == "active" && !go->activeInHierarchy()) return Fail("node " + a[0] + " active, found inactive");
        if (want == "inactive" && go->activeInHierarchy()) return Fail("node " + a[0] + " inactive, found active");
        if (want != "active" && want != "inactive") return Fail("active|inactive|missing|text, found '" + want + "'");
        return StepOutcome{};
    });
}
