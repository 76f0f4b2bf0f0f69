/*
 * Checks the parameters of an order pop-up, then shows the chosen game's picture and waits for an
 * ID. OrderParams::Read turns the raw parameters into a game row and a flag, Init stores them, and
 * MyClick passes both on to the order confirmation once this pop-up has closed.
 */
#include "ui/UIEnterID_Rs.h"

#include "core/MyUIJson.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIManager.h"

std::optional<OrderParams> OrderParams::Read(const UIParams& param, std::string_view panel) {
    const std::string name(panel);
    const std::optional<bool> isLevel = param.size() == 2 ? param[1].AsBool() : std::nullopt;
    // A wrong parameter count and a second value that is not a bool both leave isLevel empty, so
    // one test covers them.
    if (!isLevel) {
        engine::Debug::LogWarning("UI: " + name + " expects (game row or id, bool), not opened");
        return std::nullopt;
    }
    if (const auto* row = param[0].AsObject<SkinExchange>()) return OrderParams{*row, *isLevel};
    // The kind is tested before the value is read, so only a real Int is looked up as an id.
    const std::optional<int> id = param[0].Kind() == UIParamKind::Int ? param[0].AsInt() : std::nullopt;
    const SkinExchange* row = id ? MyUIJson::config.SkinExchange.Find(*id) : nullptr;
    if (row == nullptr) {
        engine::Debug::LogWarning("UI: " + name + " was given no known game, not opened");
        return std::nullopt;
    }
    return OrderParams{*row, *isLevel};
}

void UIEnterID_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "input", input);
    nodes_.Field(v, "gameImage", gameImage);
}

// Returning false reports that the pop-up cannot open; data and isLevel then keep their former
// values.
bool UIEnterID_Rs::Init(const UIParams& param) {
    UIBaseAni_Rs::Init(param);
    const std::optional<OrderParams> p = OrderParams::Read(param, "UIEnterID_Rs");
    if (!p) return false;
    data = p->data;
    isLevel = p->isLevel;
    if (engine::Image* img = gameImage.Get()) img->sprite = url + data.chooseGameImg;
    return true;
}

void UIEnterID_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnSubmit") {
        const engine::InputField* field = input.Get();
        if (field == nullptr || field->text().empty()) {
            if (UIEffect_Rs* fx = UIEffect_Rs::Opened()) fx->ShowStrTip("Please enter your Player ID");
            return;
        }
        // The row and flag are copied into the callback, which runs after the exit animation and
        // so must not rely on this panel still being there.
        CloseAni([row = data, level = isLevel] {
            if (UIManager* ui = UIManager::Instance())
                (void)ui->OpenUI(EUITYPE::UIOrderTip_Rs, UIParams{UIParam::Object(row), UIParam(level)});
        });
    } else if (btnTag == "btnClose") {
        // An empty callback: the pop-up closes and nothing follows.
        CloseAni({});
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}
