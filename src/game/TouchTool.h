#pragma once
// Turns the frame's touches into down / move / up events and answers whether the touch lies on the interface.
// Handlers may be added and removed at any time; raising an event with none does nothing. Relies on Update.

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ProcessState.h"

// One touch event with its handlers; Add returns a handle for Remove. Raising it with none does nothing.
class TouchEvent {
public:
    using Handler = std::function<void(engine::Vec3 pos, int id)>;
    int Add(Handler handler);
    void Remove(int handle);
    void Raise(engine::Vec3 pos, int id) const;
    void Clear() { handlers_.clear(); }
    [[nodiscard]] bool empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

class TouchTool final : public engine::Behaviour {
public:
    using eventHandler = TouchEvent::Handler;

    static inline TouchEvent onDown;
    static inline TouchEvent onMove;
    static inline TouchEvent onUp;

    // false without a touch; else whether the first touch of the frame is over a raycastable UI element
    [[nodiscard]] static bool IsTouchUI();
    [[nodiscard]] static bool IsNative() { return true; }

    void Update() override;
    std::string_view TypeName() const override { return "TouchTool"; }
};

// Registered in the header: handlers are added to these fields directly, so nothing need pull the .cpp in.
[[maybe_unused]] inline const bool kTouchToolRegistered =
    engine::ProcessState::Register("TouchTool", engine::ResetStage::Services, [] {
        TouchTool::onDown.Clear();
        TouchTool::onMove.Clear();
        TouchTool::onUp.Clear();
    });
