#include "platform/null/ScriptedInputSource.h"

#include <algorithm>

namespace platform {

using engine::InputFrame;
using engine::PointerEvent;
using engine::PointerEventType;
using engine::Vec2;

void ScriptedInputSource::Press(Vec2 position) {
    InputFrame f;
    f.pointer.push_back({PointerEventType::Down, position, 0});
    frames_.push_back(std::move(f));
    last_ = position;
}

void ScriptedInputSource::MoveTo(Vec2 position) {
    InputFrame f;
    f.pointer.push_back({PointerEventType::Move, position, 0});
    frames_.push_back(std::move(f));
    last_ = position;
}

void ScriptedInputSource::Release() {
    InputFrame f;
    f.pointer.push_back({PointerEventType::Up, last_, 0});
    frames_.push_back(std::move(f));
}

void ScriptedInputSource::Tap(Vec2 position) {
    Press(position);
    Release();
}

void ScriptedInputSource::Swipe(Vec2 from, Vec2 to, int frames) {
    Press(from);
    const int steps = std::max(frames, 1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    Release();
}

void ScriptedInputSource::Key(engine::KeyCode code) {
    KeyDown(code);
    KeyUp(code);
}

void ScriptedInputSource::KeyDown(engine::KeyCode code) {
    InputFrame f;
    f.keys.push_back({code, true});
    frames_.push_back(std::move(f));
}

void ScriptedInputSource::KeyUp(engine::KeyCode code) {
    InputFrame f;
    f.keys.push_back({code, false});
    frames_.push_back(std::move(f));
}

void ScriptedInputSource::Type(std::string text) {
    InputFrame f;
    f.text = std::move(text);
    frames_.push_back(std::move(f));
}

void ScriptedInputSource::Idle(int frames) {
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
}

InputFrame ScriptedInputSource::PollFrame() {
    if (frames_.empty()) return {};
    InputFrame f = std::move(frames_.front());
    frames_.pop_front();
    return f;
}

}  // namespace platform
