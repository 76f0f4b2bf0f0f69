#pragma once
// The player-ID pop-up before a redeem order: the game's picture and a text field. Submitting with an empty
// field shows a tip; otherwise the pop-up exits and the order confirmation opens with the same game and kind.
// The typed text is only tested for being empty: it is never kept, logged or sent.
// Relies on Awake (fields by path), Init (game row and kind) and OnEnter (the pop-up entrance).

#include <optional>
#include <string>
#include <string_view>

#include "core/UIConfigData.h"
#include "engine/Object.h"
#include "ui/UIBaseAni_Rs.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

// The two parameters of the order pop-ups: the game (its SkinExchange row, or its id from a script) and whether
// the order is paid with levels.
struct OrderParams {
    SkinExchange data;
    bool isLevel = false;

    // Empty (logged, naming panel) when the array is not (row or id, bool) or the id has no row.
    [[nodiscard]] static std::optional<OrderParams> Read(const UIParams& param, std::string_view panel);
};

class UIEnterID_Rs final : public UIBaseAni_Rs {
public:
    static constexpr const char* url = "UIRes/WZRes/UiChooseGame/";  // game pictures

    // template fields (node paths)
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Image> gameImage;

    // from the parameters
    SkinExchange data;
    bool isLevel = false;

    bool Init(const UIParams& param) override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    std::string_view TypeName() const override { return "UIEnterID_Rs"; }
    void Visit(engine::FieldVisitor& v) override;
};
