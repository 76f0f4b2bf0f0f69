#pragma once
// Keyboard and gamepad for panels, as a phone's touch and back button would: Enter, Space or pad A press the
// selected button, else the top panel's default button; Esc or pad B press the top panel's close button
// (the back button). Presses go through Button::Invoke, so every click guard and animation applies.
// Relies on Update; sits next to UIManager.

#include <string_view>

#include "engine/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class PanelKeys final : public engine::Behaviour {
public:
    void Update() override;
    std::string_view TypeName() const override { return "PanelKeys"; }

    [[nodiscard]] static bool IsShown(const engine::GameObject& node);     // active and not shrunk to nothing
    [[nodiscard]] static bool IsConfirmOrBackName(std::string_view name);  // a name Enter or Esc looks for
    // The first shown, interactable button under root whose object has one of the names, in name order.
    [[nodiscard]] static engine::Button* FindButton(engine::GameObject& root, const std::string_view* names, int count);
    [[nodiscard]] static engine::Button* ConfirmButton();  // what Enter presses now; nullptr: nothing
    [[nodiscard]] static engine::Button* BackButton();     // what Esc presses now
    [[nodiscard]] static bool PressConfirm();  // false: nothing to press
    [[nodiscard]] static bool PressBack();     // never over the guide: backing out is not its tap
};
