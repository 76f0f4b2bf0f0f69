#include "ui/UIAgree_Rs.h"

#include "engine/Application.h"

bool UIAgree_Rs::Init(const UIParams& param) {
    UIBaseAni_Rs::Init(param);
    if (!UIParam::Expect(param, {UIParamKind::Callback}, "UIAgree_Rs")) return false;
    closeCb = param[0].AsCallback().value_or(nullptr);
    return true;
}

void UIAgree_Rs::OnEnter() {
    UIBase::OnEnter();
    OpenAni({});
}

void UIAgree_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnYes") {
        // The callback runs after the close, so the game is entered on a screen without the pop-up.
        std::function<void()> cb = closeCb;
        CloseAni([cb] {
            if (cb) cb();
        });
        return;
    }
    if (btnTag == "btnNo") {
        engine::Application::Quit();
        return;
    }
    UIBaseAni_Rs::MyClick(btnTag, obj);
}
