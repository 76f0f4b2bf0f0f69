#pragma once
// Input source for headless runs and tests: a queue of frames built by the calls below; each PollFrame takes
// the next frame (an empty one when the queue is empty). Calls append after what is already queued.
//   Press(pos) / MoveTo(pos) / Release()   one frame each (Release at the last position)
//   Tap(pos)                               down on one frame, up on the next
//   Swipe(from, to, frames)                down at from, `frames` moves evenly to `to`, up on the frame after
//   Key(code)                              down on one frame, up on the next
//   Type(text)                             typed text on one frame
//   Idle(frames)                           empty frames

#include <deque>
#include <string>

#include "engine/IInputSource.h"

namespace platform {

class ScriptedInputSource final : public engine::IInputSource {
public:
    void Press(engine::Vec2 position);
    void MoveTo(engine::Vec2 position);
    void Release();
    void Tap(engine::Vec2 position);
    void Swipe(engine::Vec2 from, engine::Vec2 to, int frames);
    void Key(engine::KeyCode code);
    void KeyDown(engine::KeyCode code);  // held until KeyUp
    void KeyUp(engine::KeyCode code);
    void Type(std::string text);
    void Idle(int frames);

    [[nodiscard]] engine::InputFrame PollFrame() override;
    [[nodiscard]] std::size_t PendingFrames() const { return frames_.size(); }
    void Clear() { frames_.clear(); }

private:
    std::deque<engine::InputFrame> frames_;
    engine::Vec2 last_{};  // where the pointer is after the queued frames
};

}  // namespace platform
