#pragma once
// The agreement pop-up of a first start whose tick box was cleared: "btnYes" closes it and then enters the
// game through the callback it was opened with; "btnNo" quits the app without saving the agreement.

#include <functional>
#include <string>

#include "ui/UIBaseAni_Rs.h"

class UIAgree_Rs final : public UIBaseAni_Rs {
public:
    std::function<void()> closeCb;  // parameter 0: entering the game
    std::string tipText;            // template field: node path of the wrapping message label

    static constexpr const char* kTipKey = "To play, please accept our Privacy Policy and Terms of Use.";

    bool Init(const UIParams& param) override;  // one callback
    void OnEnter() override;                    // UIBase::OnEnter, then the entrance without callback
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;  // "btnYes", "btnNo"

    std::string_view TypeName() const override { return "UIAgree_Rs"; }
    void Visit(engine::FieldVisitor& v) override;
};
