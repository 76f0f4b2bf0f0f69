/*
 * Fills a confirmation pop-up from an exchange row and turns a press on either button into one red
 * order. Init reads the row and the order kind into data and isLevel, then fills the pictures and
 * texts from them. MyClick leads to PlaceOrderOnce, which checks the price again through CanPay
 * before WZManage_Rs places the order. Init has to succeed first, since the id and kind of the
 * order come from what it stored.
 */
#include "ui/UIOrderTip_Rs.h"

#include "core/GameData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIEnterID_Rs.h"
#include "ui/UIWithdrawChild_Rs.h"
#include "ui/UIWithdraw_Rs.h"

namespace {

// The template rects are drawn at the art's size; a known size (from the sprite catalogue) wins.
void SetNativeSprite(engine::Image* img, const std::string& sprite) {
    if (img == nullptr) return;
    img->sprite = sprite;
    if (engine::SpriteCatalog::Find(sprite)) img->SetNativeSize();
}

}  // namespace

void UIOrderTip_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "moneyIcon", moneyIcon);
    nodes_.Field(v, "willGetText", willGetText);
    nodes_.Field(v, "orderTime", orderTime);
    nodes_.Field(v, "ordetTip", ordetTip);
    nodes_.Field(v, "gameImg", gameImg);
}

bool UIOrderTip_Rs::Init(const UIParams& param) {
    UIBaseAni_Rs::Init(param);
    const std::optional<OrderParams> p = OrderParams::Read(param, "UIOrderTip_Rs");
    // Parameters that do not read as an order leave data and isLevel as they were, and Init
    // reports false.
    if (!p) return false;
    data = p->data;
    isLevel = p->isLevel;
    SetNativeSprite(moneyIcon.Get(), url + data.moneyImgS);
    // A level order shows twice the row's duiRat, a diamond order the plain value.
    if (engine::Text* t = willGetText.Get()) t->text = std::to_string(isLevel ? data.duiRat * 2 : data.duiRat);
    if (engine::Text* t = orderTime.Get()) t->text = WZManage_Rs::ChangToTimeStr(WZManage_Rs::redOrderTime);
    SetNativeSprite(gameImg.Get(), tiXianUrl + data.tiXianIconB);
    if (engine::Text* t = ordetTip.Get()) {
        std::string tip = Localization::GetValue("YOU MUST WATCH 50 VIDEOS TO ACTIVATE ORDER.");
        // The number is swapped after translation, so the key stays fixed while the requirement
        // can vary. Only the first "50" is replaced, and a translation without one is shown as it
        // stands.
        if (const std::size_t at = tip.find("50"); at != std::string::npos)
            tip.replace(at, 2, std::to_string(WZManage_Rs::redOredrNeedAd));
        t->text = tip;
    }
    return true;
}

bool UIOrderTip_Rs::CanPay(bool isLevel) {
    const GameData& record = WZManage_Rs::Data();
    // Both parts must hold. With diamond_maxLevel at 20, level() must be at least 19 and
    // tiXianLevel must still be exactly 20.
    if (isLevel)
        return record.tiXianLevel == WZManage_Rs::diamond_maxLevel &&
               static_cast<float>(record.level() + 1) >= WZManage_Rs::diamond_maxLevel;
    return record.zuanShi >= static_cast<double>(WZManage_Rs::diamond_max);
}

void UIOrderTip_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnOk" || btnTag == "btnClose") {
        PlaceOrderOnce();
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}

void UIOrderTip_Rs::PlaceOrderOnce() {
    if (isPlaced) return;
    // Set before the price check, so a refused press also uses up this opening and a second press
    // during the exit does nothing.
    isPlaced = true;
    if (!CanPay(isLevel)) {
        // Paying now would drive a balance negative or spend the level allowance twice.
        engine::Debug::LogWarning("ORDER: the price of a " + std::string(isLevel ? "level" : "diamond") +
                                  " order is no longer there, nothing placed");
        if (UIEffect_Rs* fx = UIEffect_Rs::Opened())
            fx->ShowStrTip("Not enough diamonds to redeem this pack, please check your balance.");
        CloseAni({});
        return;
    }
    WZManage_Rs::PlaceOrder(data.id, isLevel, UIWithdrawChild_Rs::GetAdCount());
    // Refreshed after PlaceOrder, so an open withdraw page redraws from the record as the order
    // left it.
    if (UIWithdraw_Rs* panel = UIWithdraw_Rs::Opened()) panel->RefreshAll();
    CloseAni({});
}
