#pragma once
// One game's page of the withdraw panel: the diamond redeem, the one-time level redeem, two coin exchanges and
// the game's redeem orders as coloured rows, redrawn once a second while the page exists.
// Relies on Awake (fields by path), OnDisable and routines (the one-second loop ends with the page).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/UIConfigData.h"
#include "engine/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
struct OrderData;

class UIWithdrawChild_Rs final : public BaseUI {
public:
    // fixed
    static constexpr const char* url = "UIRes/WZRes/money/";         // currency pictures
    static constexpr const char* tiXianUrl = "UIRes/WZRes/tiXian/";  // pack pictures
    static constexpr float kRefreshSeconds = 1.0f;
    static constexpr float kBurstRise = 70.0f;  // the exchange's diamonds start this far above the button

    // diamond redeem section (template)
    engine::Ref<engine::Text> gameName;
    engine::Ref<engine::Image> coinBig;
    engine::Ref<engine::Text> changeCount;
    engine::Ref<engine::Text> needDiamond;
    engine::Ref<engine::Image> progressImg;  // filled
    engine::Ref<engine::Text> progressText;
    // level redeem section (template)
    engine::Ref<engine::Text> gameName_LV;
    engine::Ref<engine::Image> coinBig_LV;
    engine::Ref<engine::Text> changeCount_LV;
    engine::Ref<engine::Text> needDiamond_LV;
    engine::Ref<engine::Image> progressImg_LV;
    engine::Ref<engine::Text> progressText_LV;
    engine::Ref<engine::GameObject> tiXianNode_LV;  // the section; shown until the first level order
    // coin exchanges (template)
    engine::Ref<engine::Text> willGet;
    engine::Ref<engine::Text> willGet2;
    engine::Ref<engine::Text> costCoin;
    engine::Ref<engine::Text> costCoin2;
    // orders: row lists per state, entry 0 the template row of that state
    engine::Ref<engine::Transform> content;  // parent of the rows
    std::vector<engine::Ref<engine::GameObject>> arrGray;
    std::vector<engine::Ref<engine::GameObject>> arrRed;
    std::vector<engine::Ref<engine::GameObject>> arrYellow;
    std::vector<engine::Ref<engine::GameObject>> arrGreen;
    std::vector<engine::Ref<engine::GameObject>> arrTestBtn;  // debug buttons of the template rows

    // run-time
    SkinExchange data;          // the game of this page
    bool hasOpenDelay = false;  // the refresh loop is armed

    // An order of a row, by position in its game's list: kept instead of a pointer, since the list may grow
    // (and move) between a click and an advert's answer.
    struct OrderSlot {
        int gameId = 0;
        int index = 0;
    };
    std::vector<std::pair<engine::Ref<engine::GameObject>, OrderSlot>> dicObjOrderData;  // shown row -> its order

    void Refresh(const SkinExchange& row);  // builds the page for a game and arms its loop
    void RefreshAll();                      // the three sections, then RefreshOrede
    void RefreshOrede();                    // state rules and order rows
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    // The advertising layer's count: rewarded plus interstitial adverts shown so far.
    [[nodiscard]] static int GetAdCount();
    // The order of a shown row that holds obj, or nullopt.
    [[nodiscard]] std::optional<OrderSlot> SlotOf(const engine::GameObject* obj) const;

    void Awake() override;
    void OnDisable() override;  // its routines end here, so the loop may be armed again when shown
    std::string_view TypeName() const override { return "UIWithdrawChild_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void ArmRefreshLoop();
    void RefreshDiamondSection();
    void RefreshLevelSection();
    void RefreshCoinSection();
    engine::GameObject* TakeRow(std::vector<engine::Ref<engine::GameObject>>& rows);
    void FillRow(engine::GameObject& row, OrderData& order, int adCount);  // values before the state rules
    void ClickChange();
    void ClickChangeLV();
    void ClickChangeCoin(int which, engine::GameObject* obj);
    void ClickAdSub(engine::GameObject* obj);
    void ClickDebug(const std::string& btnTag, engine::GameObject* obj);
    static OrderData* FindOrder(OrderSlot slot);

    struct Paths {
        std::string arrGray, arrRed, arrYellow, arrGreen;
    } paths_;
};
