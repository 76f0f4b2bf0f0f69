#include "ui/UIAgree_Rs.h"

#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "text/ArabicLabelText.h"
#include "text/Localization.h"

void UIAgree_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    v.Field("tipText", tipText);
}

bool UIAgree_Rs::Init(const UIParams& param) {
    UIBaseAni_Rs::Init(param);
    if (!UIParam::Expect(param, {UIParamKind::Callback}, "UIAgree_Rs")) return false;
    closeCb = param[0].AsCallback().value_or(nullptr);
    return true;
}

void UIAgree_Rs::OnEnter() {
    UIBase::OnEnter();
    // The message wraps; in Arabic it is broken into lines before it is fixed (its key is the English text).
    engine::Transform* tip = tipText.empty() ? nullptr : transform()->Find(tipText);
    if (engine::Text* label = tip != nullptr ? tip->gameObject()->GetComponent<engine::Text>() : nullptr;
        label != nullptr && Localization::curLanguage == "ar")
        ArabicLabelText::Apply(*label, kTipKey);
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
