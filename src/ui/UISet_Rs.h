#pragma once
// The settings pop-up: sound, music and vibration switches kept in the player record, and the contact, terms
// and privacy jumps. Each switch has its "on" look as child 0 and its "off" look as child 1.
// Relies on Awake (switches by path), OnEnter (entrance, then the switch looks) and OnExit (onClosed).

#include <functional>
#include <string>

#include "ui/UIBaseAni_Rs.h"

class UISet_Rs final : public UIBaseAni_Rs {
public:
    // template fields (node paths)
    engine::Ref<engine::Transform> soundBtn;
    engine::Ref<engine::Transform> musicBtn;
    engine::Ref<engine::Transform> zdBtn;

    // Runs once when the panel closes, however it closes; whoever opened the panel sets it (the game screen
    // gives the ball back). Cleared before it runs, so a reopened panel starts without one.
    std::function<void()> onClosed;

    void OnEnter() override;
    void OnExit() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void ShowSwitches();  // child 0 active exactly when the saved flag is on, child 1 when it is off

    std::string_view TypeName() const override { return "UISet_Rs"; }
    void Visit(engine::FieldVisitor& v) override;
};
