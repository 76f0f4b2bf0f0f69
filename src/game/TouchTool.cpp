/*
 * Polls the engine's touches once per frame and passes each one to the handler list that fits its
 * phase. The lists are static, so subscribers need no TouchTool instance, but events are raised
 * only while one is being updated.
 */
#include "game/TouchTool.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"

int TouchEvent::Add(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    // Handles count up and are not reused, so removing an old handle twice cannot drop a newer
    // handler.
    return next_++;
}

void TouchEvent::Remove(int handle) {
    std::erase_if(handlers_, [handle](const auto& h) { return h.first == handle; });
}

void TouchEvent::Raise(engine::Vec3 pos, int id) const {
    // A handler may remove itself (or others) while running: iterate over a copy.
    const auto handlers = handlers_;
    for (const auto& h : handlers)
        if (h.second) h.second(pos, id);
}

bool TouchTool::IsTouchUI() {
    if (engine::Input::touchCount() <= 0) return false;
    return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

void TouchTool::Update() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        const engine::Vec3 pos{t.position.x, t.position.y, 0.0f};
        switch (t.phase) {
            case engine::TouchPhase::Began:
                // The id handed out is the touch's index in this frame, not its fingerId, which
                // IsTouchUI uses.
                onDown.Raise(pos, i);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                onUp.Raise(pos, i);
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                onMove.Raise(pos, i);
                break;
        }
    }
}
