#pragma once
// Where input comes from: the SDL backend in windowed runs, ScriptedInputSource in headless runs and tests.
// Once a frame the input step pulls one InputFrame: everything that happened since the last pull, in order.
//   KeyCode        keyboard keys and gamepad buttons the game reads
//   PointerEvent   the one pointer (mouse button 0 or the first finger): down, move, up, in screen pixels
//   KeyEvent       a key or pad button going down or up
//   InputFrame     one frame's events plus the text typed (UTF-8) for input fields

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode {
    None,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    W,
    A,
    S,
    D,
    Return,
    Space,
    Escape,
    Backspace,
    F11,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadA,
    PadB,
    H,     // hint
    PadY,  // hint
    Tab,   // test menu
    PadX,  // test menu
};
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::PadX) + 1;

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    Vec2 position{};  // screen pixels, origin bottom-left
    int button = 0;   // 0 = primary (left mouse / finger), 1 = right, 2 = middle
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;  // false: released
};

struct InputFrame {
    std::vector<PointerEvent> pointer;  // in the order they happened
    std::vector<KeyEvent> keys;         // in the order they happened
    std::string text;                   // characters typed this frame, UTF-8 (input fields)
};

class IInputSource {
public:
    virtual ~IInputSource() = default;
    [[nodiscard]] virtual InputFrame PollFrame() = 0;  // called once a frame; returns and forgets the events
};

}  // namespace engine
