#pragma once
// The full-screen redeem screen: coin and diamond balances, one page (UIWithdrawChild_Rs) per chosen outside
// game behind a row of game tabs, and the targets the economy guide highlights. Rebuilt at each opening (a
// Destroy-type panel), so the selection and the speed-up report start over every time.
// Relies on Awake (fields by path), OnEnter (tabs, pages, balances, notch, guide targets) and OnDestroy.

#include <string>

#include "engine/Object.h"
#include "ui/GameTabScreen.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UIWithdraw_Rs final : public GameTabScreen {
public:
    // fixed
    static constexpr const char* gameUrl = "UIRes/WZRes/";  // folder of the tab and background pictures
    static constexpr float pageOneWidth = 852.0f;           // canvas units a page slides

    UIWithdraw_Rs() : GameTabScreen(GameTabPages::Options{gameUrl, pageOneWidth, 0.3f, 1}) {}

    // template fields (node paths)
    engine::Ref<engine::Text> jinBi;            // coin balance
    engine::Ref<engine::Text> zuanShi;          // diamond balance; the diamond fly-in lands on its parent

    // guide targets (read by UIGuide_Rs): 1 and 5 from the template, 2..4 found at entry on the selected page
    // while the guide is not done (child 0 of sections 0, 1 and 2 of its scroll content)
    engine::Ref<engine::Transform> guidTarget1;
    engine::Ref<engine::Transform> guidTarget2;
    engine::Ref<engine::Transform> guidTarget3;
    engine::Ref<engine::Transform> guidTarget4;
    engine::Ref<engine::Transform> guidTarget5;

    // run-time
    bool hasQingQiuAd = false;  // the speed-up advert offer was reported on screen during this opening

    // economy calls
    void RefreshJinBi();  // both balance texts from the record
    void RefreshAll();    // RefreshAll of every page (after an order was placed)
    [[nodiscard]] int selectIndex() const { return tabs_.SelectIndex(); }
    // The open panel, or nullptr when it is closed or still parked.
    [[nodiscard]] static UIWithdraw_Rs* Opened();
    // Fills the economy's withdraw hook (balances rewritten after every credit and debit).
    static void ConnectEconomy();

    void OnEnter() override;

    std::string_view TypeName() const override { return "UIWithdraw_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void BuildPages();
    void FindGuideTargets();
};
