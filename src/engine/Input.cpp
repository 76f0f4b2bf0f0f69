/*
 * Turns the events pulled from the input source into per-frame state that the static queries read.
 * The EarlyUpdate hook calls Update, which hands one InputFrame to Apply, and then runs the stored
 * afterUpdate, so that callback already sees the new edges. Everything lives in one InputState
 * without locking.
 */
#include "engine/Input.h"

#include <array>

#include "engine/ProcessState.h"
#include "engine/World.h"

namespace engine {

namespace {

constexpr int kButtons = 3;

struct InputState {
    std::unique_ptr<IInputSource> source;
    int hook = 0;                       // World hook handle, 0 = not installed
    std::function<void()> afterUpdate;  // runs after each Update of the hook (the UI's dispatch)
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};
    std::array<bool, kButtons> up{};
    Vec2 position{};
    Vec2 previousPosition{};
    bool moved = false;
    std::array<bool, kKeyCodeCount> keyHeld{};
    std::array<bool, kKeyCodeCount> keyDown{};
    std::array<bool, kKeyCodeCount> keyUp{};
    std::string text;
    std::vector<PointerEvent> deferred;  // pointer events held back to the next frame (see Apply)
};

InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < kButtons;
}
// Maps None and out-of-range codes to 0, which callers treat as no key; UpArrow gives 1, so slot 0
// of the key arrays stays unused.
int KeyIndex(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount ? i : 0;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().down[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().held[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().up[button];
}
Vec2 Input::mousePosition() {
    return State().position;
}

int Input::touchCount() {
    const InputState& s = State();
    // The up edge counts too, so GetTouch can still report Ended after held has gone false.
    return s.held[0] || s.down[0] || s.up[0] ? 1 : 0;
}

Touch Input::GetTouch(int i) {
    const InputState& s = State();
    Touch t;
    if (i != 0 || touchCount() == 0) return t;
    t.position = s.position;
    t.deltaPosition = s.position - s.previousPosition;
    // A release and a new press in one frame set both edges; the press is tested first, so the
    // phase is Began.
    if (s.down[0])
        t.phase = TouchPhase::Began;
    else if (s.up[0])
        t.phase = TouchPhase::Ended;
    else
        t.phase = s.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

bool Input::GetKey(KeyCode key) {
    return KeyIndex(key) != 0 && State().keyHeld[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyIndex(key) != 0 && State().keyDown[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyIndex(key) != 0 && State().keyUp[KeyIndex(key)];
}
const std::string& Input::inputString() {
    return State().text;
}

void Input::SetSource(std::unique_ptr<IInputSource> source) {
    State().source = std::move(source);
}
IInputSource* Input::source() {
    return State().source.get();
}

void Input::Install(std::function<void()> afterUpdate) {
    InputState& s = State();
    // An empty callback leaves the stored one alone. The hook looks it up on each run, so a
    // replacement needs no new hook.
    if (afterUpdate) s.afterUpdate = std::move(afterUpdate);
    if (s.hook != 0) return;
    s.hook = World::Get().AddHook(FramePhase::EarlyUpdate, [] {
        Update();
        if (const auto& after = State().afterUpdate) after();
    });
}

void Input::Uninstall() {
    InputState& s = State();
    if (s.hook == 0) return;
    World::Get().RemoveHook(s.hook);
    s.hook = 0;
    s.afterUpdate = {};
}

void Input::Update() {
    IInputSource* src = State().source.get();
    // Without a source an empty frame is still applied, which ends the last edges and delivers
    // deferred events.
    Apply(src != nullptr ? src->PollFrame() : InputFrame{});
}

void Input::Apply(const InputFrame& frame) {
    InputState& s = State();
    s.down = {};
    s.up = {};
    s.keyDown = {};
    s.keyUp = {};
    s.previousPosition = s.position;
    s.moved = false;
    std::vector<PointerEvent> events;
    // Held-back events go ahead of the new ones to keep arrival order, and the swap leaves
    // deferred empty for this pass.
    events.swap(s.deferred);
    events.insert(events.end(), frame.pointer.begin(), frame.pointer.end());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PointerEvent& e = events[i];
        // A release in the frame of its own press waits for the next frame, so every tap shows a held
        // frame and a separate up frame, and nothing reading the edges can miss it.
        if (e.type == PointerEventType::Up && ValidButton(e.button) && s.down[e.button]) {
            // Everything after the release waits with it, so order holds. Down, Up, Down, Up in
            // one frame gives a down edge now, an up and a down edge next frame, and the last up
            // edge in the third.
            s.deferred.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
            break;
        }
        // Position follows events of other buttons too; only the edge arrays need a valid index.
        if (e.position != s.position) s.moved = true;
        s.position = e.position;
        if (!ValidButton(e.button)) continue;
        if (e.type == PointerEventType::Down) {
            s.down[e.button] = true;
            s.held[e.button] = true;
        } else if (e.type == PointerEventType::Up && s.held[e.button]) {
            // An up without a down (the press began outside the window) is not an edge.
            s.up[e.button] = true;
            s.held[e.button] = false;
        }
    }
    for (const KeyEvent& e : frame.keys) {
        const int i = KeyIndex(e.key);
        if (i == 0) continue;
        if (e.down) {
            // Repeated downs of a held key give no new edge. Unlike the pointer, a key pressed and
            // released in one frame sets both edges at once.
            if (!s.keyHeld[i]) s.keyDown[i] = true;
            s.keyHeld[i] = true;
        } else if (s.keyHeld[i]) {
            s.keyUp[i] = true;
            s.keyHeld[i] = false;
        }
    }
    s.text = frame.text;
}

void Input::Reset() {
    InputState& s = State();
    // The hook and what it runs stay installed.
    const int hook = s.hook;
    // Saved first, because the assignment below overwrites the whole state and frees the source.
    std::function<void()> afterUpdate = std::move(s.afterUpdate);
    s = InputState{};
    s.hook = hook;
    s.afterUpdate = std::move(afterUpdate);
}

}  // namespace engine

REGISTER_PROCESS_STATE("Input", engine::ResetStage::Services, &engine::Input::Reset);
