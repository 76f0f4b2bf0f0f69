#include "ui/UIWithdrawChild_Rs.h"

// Sections (grep the banners)
//   set-up     Awake, Visit, button wiring
//   page       Refresh, the one-second loop, RefreshAll and its three sections
//   orders     RefreshOrede, rows
//   buttons    redeem, level redeem, coin exchanges, speed-up, debug buttons

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/GameData.h"
#include "core/OrderData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "sdk/AdsType.h"
#include "sdk/SDKManager.h"
#include "sdk/ad/position/FullAd.h"
#include "sdk/ad/position/RewardAd.h"
#include "text/Localization.h"
#include "ui/PanelNodes.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIManager.h"
#include "ui/UIWithdraw_Rs.h"

namespace {

// These are both the child names FillRow looks for in a row and the tags MyClick sends to
// ClickDebug. A new name needs a branch there to have an effect.
constexpr const char* kDebugButtons[] = {"addRedTime", "addYellowTime", "addGreenTime", "addRedAdCount"};

// Takes null and gives null, so the result of a Find can be passed straight in.
engine::Text* TextIn(engine::Transform* t) {
    return t != nullptr ? t->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

engine::Image* ImageAt(engine::Transform* t) {
    return t != nullptr ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void SetChildText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.Get()) t->text = value;
}

// The template rects are drawn at the art's size; a known size (from the sprite catalogue) wins.
void SetChildSprite(engine::Image* img, const std::string& sprite) {
    if (img == nullptr) return;
    img->sprite = sprite;
    if (engine::SpriteCatalog::Find(sprite)) img->SetNativeSize();
}

// Replaces the first match only: "Lv.300" with "300" and "50" becomes "Lv.50". A translation that
// lacks the number comes back unchanged.
std::string Replace(std::string text, std::string_view what, const std::string& with) {
    if (const std::size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

void ShowTip(const std::string& keyOrText) {
    if (UIEffect_Rs* fx = UIEffect_Rs::Opened()) {
        fx->ShowStrTip(keyOrText);
    } else {
        engine::Debug::LogWarning("WITHDRAW: the reward overlay is not open, tip '" + keyOrText + "' not shown");
    }
}

// A clock set back before the order was placed shows the full 24 hours, never more.
std::string RedLeftTime(double startTime) {
    const double elapsed = std::max(0.0, WZManage_Rs::SecondsSince(startTime));
    const double left = static_cast<double>(WZManage_Rs::redOrderTime) - elapsed;
    return WZManage_Rs::ChangToTimeStr(static_cast<float>(left));
}

std::string GeneralNumber(float value) {
    return GF::Format::General(value);
}

// Buttons of a page and of the rows copied into it call this page: a binding in the template could only name
// the panel's root, which a copied page or row does not have.
void WireButtons(engine::GameObject& root, UIWithdrawChild_Rs& page) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren<engine::Button>(buttons, true);
    engine::Ref<UIWithdrawChild_Rs> self{&page};
    for (engine::Button* b : buttons) {
        // A button that already has a call is left alone, so wiring the same tree twice does not
        // make one click count twice.
        if (!b->onClick.persistentCalls.empty() || b->onClick.ListenerCount() > 0) continue;
        // The page and the button are held as references and looked up at the click, so a click
        // after the page is gone does nothing.
        b->onClick.AddListener([self, obj = engine::Ref<engine::GameObject>{b->gameObject()}] {
            if (UIWithdrawChild_Rs* p = self.Get()) p->OnClick(obj.Get());
        });
    }
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------

void UIWithdrawChild_Rs::Awake() {
    BaseUI::Awake();
    engine::Transform* root = transform();
    const auto rowList = [root](const std::string& path, std::vector<engine::Ref<engine::GameObject>>& out) {
        out.clear();
        if (engine::Transform* t = PanelNodes::FindTransform(root, path)) {
            t->gameObject()->SetActive(false);  // the template row never shows as an order of its own
            out.emplace_back(t->gameObject());
        } else {
            engine::Debug::LogWarning("WITHDRAW: row template '" + path + "' not found, its orders are not shown");
        }
    };
    rowList(paths_.arrGray, arrGray);
    rowList(paths_.arrRed, arrRed);
    rowList(paths_.arrYellow, arrYellow);
    rowList(paths_.arrGreen, arrGreen);
    WireButtons(*gameObject(), *this);
}

void UIWithdrawChild_Rs::Visit(engine::FieldVisitor& v) {
    BaseUI::Visit(v);
    nodes_.Field(v, "gameName", gameName);
    nodes_.Field(v, "coinBig", coinBig);
    nodes_.Field(v, "changeCount", changeCount);
    nodes_.Field(v, "needDiamond", needDiamond);
    nodes_.Field(v, "progressImg", progressImg);
    nodes_.Field(v, "progressText", progressText);
    nodes_.Field(v, "gameName_LV", gameName_LV);
    nodes_.Field(v, "coinBig_LV", coinBig_LV);
    nodes_.Field(v, "changeCount_LV", changeCount_LV);
    nodes_.Field(v, "needDiamond_LV", needDiamond_LV);
    nodes_.Field(v, "progressImg_LV", progressImg_LV);
    nodes_.Field(v, "progressText_LV", progressText_LV);
    nodes_.Field(v, "tiXianNode_LV", tiXianNode_LV);
    nodes_.Field(v, "willGet", willGet);
    nodes_.Field(v, "willGet2", willGet2);
    nodes_.Field(v, "costCoin", costCoin);
    nodes_.Field(v, "costCoin2", costCoin2);
    nodes_.Field(v, "content", content);
    v.Field("arrGray", paths_.arrGray);
    v.Field("arrRed", paths_.arrRed);
    v.Field("arrYellow", paths_.arrYellow);
    v.Field("arrGreen", paths_.arrGreen);
    nodes_.List(v, "arrTestBtn", arrTestBtn, NodeFields::Absent::Skip);
}

// The pending delay ends with the page, so its flag has to be dropped too. Otherwise the next
// Refresh would take the loop for armed and the orders would stop updating. Enabling the page does
// not restart the loop here; Refresh does.
void UIWithdrawChild_Rs::OnDisable() {
    BaseUI::OnDisable();
    hasOpenDelay = false;
}

// Rewarded and full-screen adverts count alike towards this one total, which RefreshOrede hands to
// the red orders.
int UIWithdrawChild_Rs::GetAdCount() {
    return sdk::ad::position::RewardAd::GetRewardAdTimes() + sdk::ad::position::FullAd::GetFullAdTimes();
}

// ---- page ----------------------------------------------------------------------------------------------------

void UIWithdrawChild_Rs::Refresh(const SkinExchange& row) {
    // Must come first: the sections below read their texts from data, and the orders are looked up
    // by data.id.
    data = row;
    RefreshAll();
    ArmRefreshLoop();
    const bool showTest = WZManage_Rs::debugConfig.isTestForceBtn;
    for (const auto& ref : arrTestBtn)
        if (engine::GameObject* go = ref.Get()) go->SetActive(showTest);
}

// One loop per page: a second Refresh finds it armed. The delay is a routine of this page, so it ends with it.
void UIWithdrawChild_Rs::ArmRefreshLoop() {
    if (hasOpenDelay) return;
    hasOpenDelay = true;
    engine::Ref<UIWithdrawChild_Rs> self{this};
    SetDelay(
        [self] {
            UIWithdrawChild_Rs* p = self.Get();
            if (p == nullptr) return;
            // The flag is cleared before re-arming, since ArmRefreshLoop returns at once while it
            // is set. The next tick is booked before the orders are redrawn.
            p->hasOpenDelay = false;
            p->ArmRefreshLoop();
            p->RefreshOrede();
        },
        kRefreshSeconds);
}

// Used when the page gets its row and after a coin exchange. The timed loop calls only the last
// step, because the orders are what carries running countdowns.
void UIWithdrawChild_Rs::RefreshAll() {
    RefreshDiamondSection();
    RefreshLevelSection();
    RefreshCoinSection();
    RefreshOrede();
}

void UIWithdrawChild_Rs::RefreshDiamondSection() {
    const GameData& record = WZManage_Rs::Data();
    SetChildText(gameName, Localization::GetValue(data.CNName));
    SetChildSprite(coinBig.Get(), url + data.moneyImgBig);
    SetChildText(changeCount, std::to_string(data.duiRat));
    SetChildText(needDiamond, GeneralNumber(WZManage_Rs::diamond_max));
    if (engine::Image* img = progressImg.Get())
        img->SetFillAmount(static_cast<float>(record.zuanShi / static_cast<double>(WZManage_Rs::diamond_max)));
    SetChildText(progressText,
                 WZManage_Rs::GetDiamondBalanceStr(record.zuanShi) + "/" + GeneralNumber(WZManage_Rs::diamond_max));
}

void UIWithdrawChild_Rs::RefreshLevelSection() {
    const GameData& record = WZManage_Rs::Data();
    SetChildText(gameName_LV, Localization::GetValue(data.CNName));
    SetChildSprite(coinBig_LV.Get(), url + data.moneyImgBig);
    SetChildText(changeCount_LV, std::to_string(data.duiRat * 2));
    SetChildText(needDiamond_LV, GeneralNumber(record.tiXianLevel));
    const int n = record.level() + 1;
    if (engine::Image* img = progressImg_LV.Get())
        img->SetFillAmount(record.tiXianLevel > 0.0f ? static_cast<float>(n) / record.tiXianLevel : 1.0f);
    SetChildText(progressText_LV, std::to_string(n) + "/" + GeneralNumber(record.tiXianLevel));
    if (engine::GameObject* go = tiXianNode_LV.Get())
        go->SetActive(record.tiXianLevel == WZManage_Rs::diamond_maxLevel);
}

void UIWithdrawChild_Rs::RefreshCoinSection() {
    const std::string diamonds = " " + Localization::GetValue("DIAMONDS");
    SetChildText(willGet, GeneralNumber(WZManage_Rs::coinChangeDiamondGet[0]) + diamonds);
    SetChildText(costCoin, GeneralNumber(WZManage_Rs::coinChangeDiamondCost[0]));
    SetChildText(willGet2, GeneralNumber(WZManage_Rs::coinChangeDiamondGet[1]) + diamonds);
    SetChildText(costCoin2, GeneralNumber(WZManage_Rs::coinChangeDiamondCost[1]));
}

// ---- orders --------------------------------------------------------------------------------------------------

void UIWithdrawChild_Rs::RefreshOrede() {
    // Hiding every row first is what frees it for TakeRow. The row-to-order list is cleared along
    // with it, because a reused row may stand for another order after this pass.
    for (auto* rows : {&arrGray, &arrRed, &arrYellow, &arrGreen})
        for (const auto& ref : *rows)
            if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    dicObjOrderData.clear();
    // The list is taken by reference, so state changes below land in the shared record. A game
    // without orders gets an empty list here.
    std::vector<OrderData>& orders = WZManage_Rs::Data().dicGameOrderData[data.id];
    // Only red orders read the advert count, and the SDK logs every read: a page without one asks nothing.
    const bool anyRed =
        std::any_of(orders.begin(), orders.end(), [](const OrderData& o) { return o.state == OrderEnum::red; });
    const int adCount = anyRed ? GetAdCount() : 0;
    for (int i = 0; i < static_cast<int>(orders.size()); ++i) {
        OrderData& order = orders[static_cast<std::size_t>(i)];
        // Red is the starting choice and the tests below override it, so a state that none of them
        // names is drawn as a red row.
        std::vector<engine::Ref<engine::GameObject>>* rows = &arrRed;
        if (order.state == OrderEnum::yellow) rows = &arrYellow;
        if (order.state == OrderEnum::green) rows = &arrGreen;
        if (order.state == OrderEnum::gray) rows = &arrGray;
        engine::GameObject* row = TakeRow(*rows);
        const OrderSlot slot{data.id, i};
        if (row != nullptr) {
            // Each row goes to the top, so the newest order ends up first.
            row->transform()->SetAsFirstSibling();
            row->SetActive(true);
            FillRow(*row, order, adCount);
            dicObjOrderData.emplace_back(engine::Ref<engine::GameObject>{row}, slot);
        }
        // A row that could not be drawn still moves its order on.
        const OrderEnum before = order.state;
        // The row was filled from the state before this call. An order that turns from red to
        // yellow here is still drawn red in this pass and moves to a yellow row in the next one.
        WZManage_Rs::RefreshOrderState(order, adCount);
        // Tests the state the order had when it was drawn. The flag sits on the panel, not on the
        // page, so several yellow orders or pages lead to one call while it is set; with no panel
        // open no call is made.
        if (before == OrderEnum::yellow) {
            UIWithdraw_Rs* panel = UIWithdraw_Rs::Opened();
            if (panel != nullptr && !panel->hasQingQiuAd) {
                panel->hasQingQiuAd = true;
                GF::SDKManager::OnUIShow(GF::RewardAdsType::reduceTime);
            }
        }
    }
}

// Hands out the first inactive row, or a clone of the first entry when all are in use. The row
// comes back inactive or freshly cloned, and the caller must activate it before the next call, or
// the same one could be handed out again.
engine::GameObject* UIWithdrawChild_Rs::TakeRow(std::vector<engine::Ref<engine::GameObject>>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* go = rows[i].Get();
        if (go != nullptr && !go->activeSelf()) return go;
    }
    engine::GameObject* model = rows.empty() ? nullptr : rows.front().Get();
    engine::Transform* parent = content.Get();
    // Without a template or a parent there is no row. RefreshOrede then skips the drawing but
    // still advances the order.
    if (model == nullptr || parent == nullptr) return nullptr;
    engine::GameObject* copy = engine::PrefabLoader::Clone(*model, parent);
    if (copy == nullptr) return nullptr;
    copy->SetName(model->name());
    WireButtons(*copy, *this);
    // The clone joins the pool, so later passes hide and reuse it. Three red orders need the
    // template and two clones, and the pool grows no further until a pass needs more.
    rows.emplace_back(copy);
    return copy;
}

void UIWithdrawChild_Rs::FillRow(engine::GameObject& row, OrderData& order, int adCount) {
    engine::Transform* t = row.transform();
    SetChildSprite(ImageAt(t->Find("gameImg")), tiXianUrl + data.tiXianIcon);
    engine::Transform* money = t->Find("money");
    if (engine::Text* amount = TextIn(money))
        amount->text = std::to_string(order.isLevel ? data.duiRat * 2 : data.duiRat);
    SetChildSprite(ImageAt(t->Find("money/Image (1)")), url + data.moneyImgS);
    // Debug buttons follow the switch on every row, also on rows copied after the page was built.
    for (const char* name : kDebugButtons)
        if (engine::Transform* b = t->Find(name)) b->gameObject()->SetActive(WZManage_Rs::debugConfig.isTestForceBtn);
    const int need = WZManage_Rs::redOredrNeedAd;
    switch (order.state) {
        case OrderEnum::red: {
            const int a = WZManage_Rs::GetRedAdCount(order, adCount);
            if (engine::Text* time = TextIn(t->Find("time/time"))) time->text = RedLeftTime(order.startTime);
            if (engine::Image* bar = ImageAt(t->Find("progress/Image")))
                bar->SetFillAmount(static_cast<float>(a) / static_cast<float>(need));
            if (engine::Text* count = TextIn(t->Find("progress/Image/Text")))
                count->text = std::to_string(a) + "/" + std::to_string(need);
            break;
        }
        case OrderEnum::yellow: {
            const double left = static_cast<double>(WZManage_Rs::yellowOrderTime) - order.hasTime;
            if (engine::Text* time = TextIn(t->Find("time/time")))
                time->text = WZManage_Rs::ChangToTimeStr(static_cast<float>(left));
            engine::Transform* btn = t->Find("btnAdSub");
            const int maxAd = WZManage_Rs::yellowOredrMaxAd;
            if (engine::Text* count = TextIn(btn))
                count->text = std::to_string(std::max(0, maxAd - order.hasAdCount)) + "/" + std::to_string(maxAd);
            if (btn != nullptr) {
                const bool spent = order.hasAdCount >= maxAd;
                SetState(btn, spent, false);
            }
            break;
        }
        case OrderEnum::green: {
            if (engine::Text* queue = TextIn(t->Find("queue"))) {
                const std::string line =
                    Localization::GetValue("Your current queue position is:  <color=#00AB02>9980</color>");
                queue->text = Replace(line, "9980", std::to_string(WZManage_Rs::ShowQueue(order)));
            }
            break;
        }
        case OrderEnum::gray:
            break;
    }
}

// The clicked object is usually a button somewhere inside a row, so the row is found by ancestry.
// The answer is a slot, not a pointer, and can be kept while the order list changes.
std::optional<UIWithdrawChild_Rs::OrderSlot> UIWithdrawChild_Rs::SlotOf(const engine::GameObject* obj) const {
    if (obj == nullptr) return std::nullopt;
    for (const auto& [ref, slot] : dicObjOrderData) {
        const engine::GameObject* row = ref.Get();
        if (row != nullptr && obj->transform()->IsChildOf(row->transform())) return slot;
    }
    return std::nullopt;
}

// Looks the order up afresh by game and index, because a pointer into the vector would not survive
// its growth. Use the result at once and do not store it. An unknown game or an index out of range
// gives null, and no entry is created. It needs no page, so the advert callback can call it after
// the page is gone.
OrderData* UIWithdrawChild_Rs::FindOrder(OrderSlot slot) {
    auto& all = WZManage_Rs::Data().dicGameOrderData;
    const auto it = all.find(slot.gameId);
    if (it == all.end() || slot.index < 0 || slot.index >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<std::size_t>(slot.index)];
}

// ---- buttons -------------------------------------------------------------------------------------------------

void UIWithdrawChild_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnChange") {
        ClickChange();
    } else if (btnTag == "btnChangeLV") {
        ClickChangeLV();
    } else if (btnTag == "btnChangeCoin1") {
        ClickChangeCoin(0, obj);
    } else if (btnTag == "btnChangeCoin2") {
        ClickChangeCoin(1, obj);
    } else if (btnTag == "btnAdSub") {
        ClickAdSub(obj);
    } else if (std::find(std::begin(kDebugButtons), std::end(kDebugButtons), btnTag) != std::end(kDebugButtons)) {
        ClickDebug(btnTag, obj);
    } else {
        BaseUI::MyClick(btnTag, obj);
    }
}

void UIWithdrawChild_Rs::ClickChange() {
    if (WZManage_Rs::Data().zuanShi < static_cast<double>(WZManage_Rs::diamond_max)) {
        ShowTip("Not enough diamonds to redeem this pack, please check your balance.");
        // In these events the first value names the way of redeeming: 1 for diamonds, 2 for coins,
        // 3 for level. The second is 1 for a refusal and 2 when the request went ahead.
        WZManage_Rs::SendEvent("c_redeem", std::string("1"), std::string("1"));
        return;
    }
    // Nothing is debited at this point. The flag passed along is false for a diamond redeem and
    // true for a level redeem, which is the only difference between the two calls.
    if (UIManager* ui = UIManager::Instance())
        (void)ui->OpenUI(EUITYPE::UIEnterID_Rs, UIParams{UIParam::Object(data), UIParam(false)});
    WZManage_Rs::SendEvent("c_redeem", std::string("1"), std::string("2"));
}

void UIWithdrawChild_Rs::ClickChangeLV() {
    if (WZManage_Rs::diamond_maxLevel > static_cast<float>(WZManage_Rs::Data().level() + 1)) {
        ShowTip(Replace(Localization::GetValue("You need to complete Lv.300"), "300",
                        GeneralNumber(WZManage_Rs::diamond_maxLevel)));
        WZManage_Rs::SendEvent("c_redeem", std::string("3"), std::string("1"));
        return;
    }
    if (UIManager* ui = UIManager::Instance())
        (void)ui->OpenUI(EUITYPE::UIEnterID_Rs, UIParams{UIParam::Object(data), UIParam(true)});
    WZManage_Rs::SendEvent("c_redeem", std::string("3"), std::string("2"));
}

// which indexes both tables without a check, so it must be 0 or 1. obj only places the burst and
// may be null.
void UIWithdrawChild_Rs::ClickChangeCoin(int which, engine::GameObject* obj) {
    const float cost = WZManage_Rs::coinChangeDiamondCost[which];
    const float gain = WZManage_Rs::coinChangeDiamondGet[which];
    const bool sendsEvent = which == 0;
    // A balance exactly equal to the cost is enough.
    if (WZManage_Rs::Data().jinBi < cost) {
        ShowTip("Not enough coins to exchange the diamonds.");
        if (sendsEvent) WZManage_Rs::SendEvent("c_redeem", std::string("2"), std::string("1"));
        return;
    }
    // From here on there is no early return, so each branch below has to see to it that the gain
    // is delivered.
    WZManage_Rs::DebitJinBi(cost);
    RefreshAll();
    // The burst starts a little above the pressed button, or above the page's own position when no
    // button was passed.
    const engine::Vec3 at = (obj != nullptr ? obj->transform()->position() : transform()->position()) +
                            engine::Vec3{0.0f, kBurstRise, 0.0f};
    if (UIEffect_Rs* fx = UIEffect_Rs::Opened()) {
        fx->AddZuanShiEffect(at, gain, {}, false);
    } else {
        // The coins are already gone, so the diamonds must arrive even without their flight.
        engine::Debug::LogWarning("WITHDRAW: the reward overlay is not open, exchange credited without the burst");
        WZManage_Rs::CreditZuanShi(gain);
        WZManage_Rs::RefreshAllDiamondStr();
    }
    if (sendsEvent) WZManage_Rs::SendEvent("c_redeem", std::string("2"), std::string("2"));
}

void UIWithdrawChild_Rs::ClickAdSub(engine::GameObject* obj) {
    // The order is taken now: by the advert's answer the rows may have been redrawn for other orders.
    const std::optional<OrderSlot> slot = SlotOf(obj);
    // Four cases end here without an advert: a click outside the drawn rows, an order that no
    // longer exists, one that is not yellow, and one that has used up its adverts.
    const OrderData* order = slot ? FindOrder(*slot) : nullptr;
    if (order == nullptr || order->state != OrderEnum::yellow || order->hasAdCount >= WZManage_Rs::yellowOredrMaxAd)
        return;
    engine::Ref<UIWithdrawChild_Rs> self{this};
    const OrderSlot target = *slot;
    GF::SDKManager::OnAdClick(GF::RewardAdsType::reduceTime, [self, target] {
        // The timed loop may have moved the order on while the advert ran, so both its existence
        // and its state are tested again before anything is added.
        OrderData* o = FindOrder(target);
        if (o == nullptr || o->state != OrderEnum::yellow) {
            engine::Debug::LogWarning(
                "WITHDRAW: a speed-up reward arrived for an order that is no longer waiting, dropped");
            return;
        }
        // Time is added to what has passed, not taken from a remainder: with a bonus of 1800, a
        // hasTime of 600 becomes 2400 and the countdown drops by 1800.
        o->hasTime += static_cast<double>(WZManage_Rs::yellowOrderSubTion);
        o->hasAdCount += 1;
        WZManage_Rs::MarkDirty();
        // The reward is already in the record by now. Only the redraw depends on the page, so
        // closing it during the advert loses nothing.
        if (UIWithdrawChild_Rs* page = self.Get()) page->RefreshOrede();
        GF::SDKManager::OnUIShow(GF::RewardAdsType::reduceTime);
    });
}

void UIWithdrawChild_Rs::ClickDebug(const std::string& btnTag, engine::GameObject* obj) {
    const std::optional<OrderSlot> slot = SlotOf(obj);
    // Works on the order of the row whose button was pressed, whatever its state; a press that
    // matches no row is ignored.
    OrderData* order = slot ? FindOrder(*slot) : nullptr;
    if (order == nullptr) return;
    if (btnTag == "addRedTime" || btnTag == "addYellowTime") {
        order->hasTime += 18000.0;
    } else if (btnTag == "addGreenTime") {
        order->startTime -= 10.0;  // OLE Automation dates count days
    } else if (btnTag == "addRedAdCount") {
        order->hasAdCount -= 5;
    }
    WZManage_Rs::MarkDirty();
    // Redrawing at once also runs the state check, so an order pushed past its limit need not wait
    // for the next tick.
    RefreshOrede();
}
