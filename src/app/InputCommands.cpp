#include "app/InputCommands.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "app/RunPlatform.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/GameObject.h"
#include "engine/IInputSource.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "platform/null/ScriptedInputSource.h"

namespace {

using Args = ScriptRunner::Args;

constexpr std::pair<const char*, engine::KeyCode> kKeys[] = {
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
    {"h", engine::KeyCode::H},
    {"pad_y", engine::KeyCode::PadY},
    {"tab", engine::KeyCode::Tab},
    {"pad_x", engine::KeyCode::PadX},
};

// The match is exact and case-sensitive: "up" is found, "Up" is not.
std::optional<engine::KeyCode> KeyByName(const std::string& name) {
    for (const auto& [n, k] : kKeys)
        if (name == n) return k;
    return std::nullopt;
}

// The limit holds in both directions and is itself allowed: -100000 passes, 100001 gives nullopt,
// which the caller turns into wrong use.
std::optional<float> ParsePixels(const std::string& text) {
    const auto v = ScriptRunner::ParseNumber(text);
    if (!v || std::fabs(*v) > kScriptMaxPixels) return std::nullopt;
    return static_cast<float>(*v);
}

// The centre of an active UI node, or why there is none.
std::optional<engine::Vec2> NodeCentre(const std::string& path, std::string& error) {
    engine::GameObject* go = engine::GameObject::Find(path);
    if (go == nullptr) {
        error = "a node at " + path + ", found none";
        return std::nullopt;
    }
    // A node can be found and still be inactive, so this is reported apart from a missing one.
    if (!go->activeInHierarchy()) {
        error = "an active node at " + path + ", found it inactive";
        return std::nullopt;
    }
    engine::RectTransform* rt = go->rectTransform();
    if (rt == nullptr) {
        error = "a UI node at " + path + ", found one without a rect";
        return std::nullopt;
    }
    // The rect's x and y are its lower left corner, so half the size is added: x 100 with width 80
    // gives 140.
    const engine::Rect r = rt->WorldRect();
    return engine::Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

StepOutcome Swipe(platform::ScriptedInputSource& input, const Args& a) {
    // With "hint" the direction is read from the state dump at the moment the command runs. If
    // that yields no direction, the step fails below rather than counting as wrong use, since the
    // script line itself was right.
    if (a.size() != 1) return StepOutcome::WrongUse();
    // "hint" swipes where the arrow on screen points, so a script can play by the hints alone.
    const std::string dir = a[0] == "hint" ? StateDump::Lookup("hint") : a[0];
    // On a 540 by 960 screen the swipe starts at (270, 432) and travels 135 pixels, so "left" ends
    // at (135, 432) and "up" at (270, 567).
    const engine::Vec2 c{engine::Screen::width * 0.5f, engine::Screen::height * 0.45f};
    // A quarter of the screen width in six frames: well past any swipe threshold, like a quick flick.
    const float d = engine::Screen::width * 0.25f;
    engine::Vec2 to = c;
    if (dir == "left")
        to.x -= d;
    else if (dir == "right")
        to.x += d;
    else if (dir == "up")
        to.y += d;
    else if (dir == "down")
        to.y -= d;
    else if (a[0] == "hint")
        return StepOutcome::Fail("a hint arrow pointing a way to swipe, found '" + dir + "'");
    else
        return StepOutcome::WrongUse();
    input.Swipe(c, to, 6);
    // Six moves plus the press and the release, the same sum as in Drag.
    return StepOutcome::Frames(8);
}

// The centre of a node a player could press: shown, with a visible area, not under a group that lets presses
// through. A script must not press what a player cannot see.
std::optional<engine::Vec2> PressableCentre(const std::string& path, const char* what, std::string& error) {
    auto centre = NodeCentre(path, error);
    if (!centre) return std::nullopt;
    if (const std::string why = engine::EventSystem::WhyNotPressable(*engine::GameObject::Find(path)); !why.empty()) {
        error = std::string("a visible ") + what + " at " + path + ", found it " + why;
        return std::nullopt;
    }
    return centre;
}

// The number of words picks the form: five start from X and Y, four from the centre of a node.
// "drag 100 200 50 -30 10" presses at (100, 200), lets go at (150, 170) and waits 12 frames.
StepOutcome Drag(platform::ScriptedInputSource& input, const Args& a) {
    if (a.size() != 4 && a.size() != 5) return StepOutcome::WrongUse();
    std::optional<engine::Vec2> from;
    if (a.size() == 5) {
        const auto x = ParsePixels(a[0]), y = ParsePixels(a[1]);
        // If either coordinate is bad, from stays empty and the common check further down answers
        // with wrong use.
        if (x && y) from = engine::Vec2{*x, *y};
    } else {
        std::string error;
        from = NodeCentre(a[0], error);
        if (!from) return StepOutcome::Fail(error);
    }
    // Index of DX, counted from the end because both forms finish with DX DY FRAMES: 2 with five
    // words, 1 with four.
    const std::size_t d = a.size() - 3;
    const auto dx = ParsePixels(a[d]), dy = ParsePixels(a[d + 1]);
    const auto frames = ScriptRunner::ParseCount(a[d + 2], kScriptMaxFrames);
    if (!from || !dx || !dy || !frames || *frames < 1) return StepOutcome::WrongUse();
    input.Swipe(*from, {from->x + *dx, from->y + *dy}, static_cast<int>(*frames));
    // The press, the moves and the release have all been read when the next command runs.
    return StepOutcome::Frames(*frames + 2);
}

StepOutcome Tap(platform::ScriptedInputSource& input, const Args& a) {
    if (a.size() != 1) return StepOutcome::WrongUse();
    std::string error;
    const auto centre = PressableCentre(a[0], "button", error);
    if (!centre) return StepOutcome::Fail(error);
    const auto* button = engine::GameObject::Find(a[0])->GetComponent<engine::Button>();
    if (button == nullptr) return StepOutcome::Fail("a button at " + a[0] + ", found a node without one");
    if (!button->interactable)
        return StepOutcome::Fail("an interactable button at " + a[0] + ", found it not interactable");
    input.Tap(*centre);
    return StepOutcome::Frames(3);
}

// Types into a text field as a player would: a tap focuses it, Backspace clears what it holds, the text
// arrives as typed characters (so the field's own filter and length limit apply). The field stays focused,
// as after real typing; the next tap elsewhere ends the edit.
StepOutcome Type(platform::ScriptedInputSource& input, const Args& a) {
    if (a.empty()) return StepOutcome::WrongUse();
    std::string error;
    const auto centre = PressableCentre(a[0], "text field", error);
    if (!centre) return StepOutcome::Fail(error);
    const auto* field = engine::GameObject::Find(a[0])->GetComponent<engine::InputField>();
    if (field == nullptr) return StepOutcome::Fail("a text field at " + a[0] + ", found a node without one");
    if (!field->IsInteractable())
        return StepOutcome::Fail("an interactable text field at " + a[0] + ", found it not interactable");
    std::string text;
    for (std::size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
    input.Tap(*centre);
    int held = 0;
    for (const unsigned char c : field->text()) held += (c & 0xC0) != 0x80 ? 1 : 0;
    for (int i = 0; i < held; ++i) input.Key(engine::KeyCode::Backspace);
    if (!text.empty()) input.Type(text);
    return StepOutcome::Frames(2 + 2 * held + 2);
}

// Joins the table's names in table order for the usage line: "up|down|left|…".
std::string KeyNames() {
    std::string names;
    for (const auto& [n, k] : kKeys) names += (names.empty() ? "" : "|") + std::string(n);
    return names;
}

}  // namespace

void InputCommands::Add(ScriptRunner& runner, platform::ScriptedInputSource& input, RunPlatform* platform) {
    runner.AddCommand(
        "swipe", [&input](const Args& a) { return Swipe(input, a); }, "swipe left|right|up|down|hint");
    runner.AddCommand(
        "drag", [&input](const Args& a) { return Drag(input, a); }, "drag X Y DX DY FRAMES|PATH DX DY FRAMES");
    runner.AddCommand(
        "tap", [&input](const Args& a) { return Tap(input, a); }, "tap PATH");
    runner.AddCommand(
        "type", [&input](const Args& a) { return Type(input, a); }, "type PATH [TEXT]");
    runner.AddCommand(
        "key",
        [&input](const Args& a) {
            const auto key = a.size() == 1 ? KeyByName(a[0]) : std::nullopt;
            if (!key) return StepOutcome::WrongUse();
            input.Key(*key);
            return StepOutcome::Frames(2);
        },
        "key NAME (" + KeyNames() + ")");
    // The hint goes through the same key as the player's H, so the script checks the whole way to the arrow.
    runner.AddCommand(
        "hint",
        [&input](const Args& a) {
            if (!a.empty()) return StepOutcome::WrongUse();
            input.Key(engine::KeyCode::H);
            return StepOutcome::Frames(2);
        },
        "hint");
    runner.AddCommand(
        "screenshot",
        [platform](const Args& a) {
            if (a.size() != 1) return StepOutcome::WrongUse();
            if (platform == nullptr || !platform->canScreenshot())
                return StepOutcome::Fail("a renderer for screenshots, found none (no GL 3.3)");
            if (!platform->Screenshot(a[0])) return StepOutcome::Fail("screenshot written to " + a[0]);
            return StepOutcome{};
        },
        "screenshot FILE");
}
