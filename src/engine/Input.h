#pragma once
// The input the game reads, as of the current frame. The input step (EarlyUpdate) pulls one InputFrame from
// the installed source, so a down or up edge is visible for exactly one frame.
//   pointer    GetMouseButtonDown/GetMouseButton/GetMouseButtonUp, mousePosition (screen pixels, origin bottom-left);
//              a press and release that arrive in one frame are spread over two (the release moves on)
//   touches    touchCount/GetTouch: the one pointer seen as a touch (at most one, whatever
//              Application::multiTouchEnabled says)
//   keys       GetKey/GetKeyDown/GetKeyUp for keyboard keys and gamepad buttons
//   wiring     SetSource, Install/Uninstall (the World hook, which also runs the UI's dispatch that
//              EventSystem::Install hands it), Update, Reset

#include <functional>
#include <memory>
#include <string>

#include "engine/IInputSource.h"
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};       // screen pixels
    Vec2 deltaPosition{};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // pointer
    [[nodiscard]] static bool GetMouseButtonDown(int button);  // went down this frame
    [[nodiscard]] static bool GetMouseButton(int button);      // held at the end of this frame (true on the down frame)
    [[nodiscard]] static bool GetMouseButtonUp(int button);    // went up this frame
    [[nodiscard]] static Vec2 mousePosition();                 // last known position, screen pixels

    // touches
    [[nodiscard]] static int touchCount();       // 1 while the primary pointer is down or went up this frame, else 0
    [[nodiscard]] static Touch GetTouch(int i);  // i = 0 only; other indices give a default Touch

    // keys and pad buttons
    [[nodiscard]] static bool GetKey(KeyCode key);          // held
    [[nodiscard]] static bool GetKeyDown(KeyCode key);      // went down this frame
    [[nodiscard]] static bool GetKeyUp(KeyCode key);        // went up this frame
    [[nodiscard]] static const std::string& inputString();  // text typed this frame, UTF-8

    // wiring
    static void SetSource(std::unique_ptr<IInputSource> source);  // replaces (and frees) the previous one
    [[nodiscard]] static IInputSource* source();                  // nullptr when none is set
    // adds the EarlyUpdate hook: Update() then afterUpdate (the UI's dispatch); idempotent, a later non-empty
    // afterUpdate replaces the earlier one
    static void Install(std::function<void()> afterUpdate = {});
    static void Uninstall();                     // removes that hook and its afterUpdate
    static void Update();                        // pulls one frame from the source (no source: an empty frame)
    static void Apply(const InputFrame& frame);  // what Update does with the pulled frame (tests)
    static void Reset();                         // forgets all state and the source (tests); stays installed
};

}  // namespace engine
