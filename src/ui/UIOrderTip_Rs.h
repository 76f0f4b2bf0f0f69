#pragma once
// The order confirmation: what the pack pays, the 24 hours the order waits for its adverts and how many it
// needs. Both of its buttons place the order (the back key presses "btnClose"), at most once per opening:
// the price is taken and the red order appended together, then the pop-up exits.
// Relies on Awake (fields by path), Init (game row and kind) and OnEnter (the pop-up entrance).

#include <string>

#include "core/UIConfigData.h"
#include "engine/Object.h"
#include "ui/UIBaseAni_Rs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIOrderTip_Rs final : public UIBaseAni_Rs {
public:
    static constexpr const char* url = "UIRes/WZRes/money/";         // currency pictures
    static constexpr const char* tiXianUrl = "UIRes/WZRes/tiXian/";  // pack pictures

    // template fields (node paths)
    engine::Ref<engine::Image> moneyIcon;
    engine::Ref<engine::Text> willGetText;
    engine::Ref<engine::Text> orderTime;
    engine::Ref<engine::Text> ordetTip;
    engine::Ref<engine::Image> gameImg;

    // from the parameters
    SkinExchange data;
    bool isLevel = false;

    // run-time
    bool isPlaced = false;  // this opening placed its order (or refused to); later presses do nothing

    bool Init(const UIParams& param) override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    // The price is still there: a diamond order needs diamond_max diamonds, a level order the level and the
    // unused level allowance. Checked again here, since the page's check was made before two pop-ups.
    [[nodiscard]] static bool CanPay(bool isLevel);

    std::string_view TypeName() const override { return "UIOrderTip_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void PlaceOrderOnce();
};
