// The withdraw panel and its order pop-ups on their shipped templates: the first page shown, the price checks of
// the redeem buttons, the coin exchanges, placing an order exactly once, the level section after a level order,
// the refresh loop of a page and the debug buttons.
#include <string>
#include <vector>

#include "PanelScene.h"
#include "economy/WZManage_Rs.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/PanelKeys.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIEnterID_Rs.h"
#include "ui/UIOrderTip_Rs.h"
#include "ui/UIWithdrawChild_Rs.h"
#include "ui/UIWithdraw_Rs.h"

namespace withdraw_panel_test {

using paneltest::PanelScene;

// Sets up the economy, its hooks and the effect panel that carries floating tips, so a test can
// press buttons by name and then look at the data, the sent events and the tip. The helpers that
// open a panel also wait out its entrance.
class WithdrawPanel : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        // A fatal failure inside a helper ends just that helper; this wrapper makes it end SetUp
        // too.
        ASSERT_NO_FATAL_FAILURE(SetUpEconomy({"UIEffect_Rs", "UIWithdraw_Rs", "UIEnterID_Rs", "UIOrderTip_Rs"}));
        // Connects the panel code to the economy's hooks. ResetForTests() drops them, so whoever
        // calls that has to connect again.
        UIWithdraw_Rs::ConnectEconomy();
        // The games offered, in page order: page 0 has id 3, page 1 has id 1 and page 2 has id 5.
        // The tests work mostly on page 1 and so on game 1.
        Data().arrSelectSkinId = {3, 1, 5};
        Data().hasSendEvent = {"gb02_aduser"};
        // Stays open for the whole test, because LastTip() reads its tip container.
        effect = dynamic_cast<UIEffect_Rs*>(ui->OpenUI(EUITYPE::UIEffect_Rs));
        ASSERT_NE(effect, nullptr);
    }

    UIWithdraw_Rs* OpenWithdraw() {
        auto* panel = dynamic_cast<UIWithdraw_Rs*>(ui->OpenUI(EUITYPE::UIWithdraw_Rs));
        Seconds(1.0f);  // past the entrance
        return panel;
    }
    // Gives null when there is no page at that index or the page lacks the behaviour.
    static UIWithdrawChild_Rs* PageAt(UIWithdraw_Rs* panel, int i) {
        engine::Transform* page = panel->Tabs().Page(i);
        return page != nullptr ? page->gameObject()->GetComponent<UIWithdrawChild_Rs>() : nullptr;
    }
    UIOrderTip_Rs* OpenTip(int gameId, bool isLevel) {
        auto* tip = dynamic_cast<UIOrderTip_Rs*>(
            ui->OpenUI(EUITYPE::UIOrderTip_Rs, UIParams{UIParam(gameId), UIParam(isLevel)}));
        Seconds(2.0f);  // past the entrance, so key presses pass the animation guard
        return tip;
    }
    // The text of the newest floating tip, "" when none shows.
    std::string LastTip() const {
        engine::Transform* content = effect->strTipContent.Get();
        // Goes from the last child back to the first and skips those switched off, so a tip that
        // has already gone is not taken for a current one.
        for (int i = content->childCount() - 1; i >= 0; --i) {
            engine::GameObject* tip = content->GetChild(i)->gameObject();
            if (tip->activeSelf()) return tip->GetComponentInChildren<engine::Text>(true)->text;
        }
        return "";
    }
    // Names and values of the "c_redeem" events sent so far, as "v1,v2".
    static std::vector<std::string> RedeemEvents() {
        std::vector<std::string> out;
        // A missing value becomes an empty string, so an event with just a first value reads "1,".
        for (const AnalyticsEvent& e : WZManage_Rs::SentEvents())
            if (e.name == "c_redeem") out.push_back(e.value1.value_or("") + "," + e.value2.value_or(""));
        return out;
    }
    bool IsOpen(EUITYPE type) const {
        UIBase* p = ui->GetCom<UIBase>(type);
        // Finding the panel is not enough: a closed panel of the hiding kind can still be found,
        // so it must also be in the visible list.
        return p != nullptr && ui->UIHadInVisibleList(p);
    }
    void CloseAll() {
        // The effect panel is left out on purpose; closing it would take away the object that
        // `effect` points to.
        for (EUITYPE t : {EUITYPE::UIEnterID_Rs, EUITYPE::UIOrderTip_Rs, EUITYPE::UIWithdraw_Rs}) ui->CloseUI(t);
        Frame();
    }
    GameData& Data() { return WZManage_Rs::Data(); }

    UIEffect_Rs* effect = nullptr;
};

TEST_F(WithdrawPanel, OpensOnTheSecondGamesPageWithTheGuideTargetsSet) {
    UIWithdraw_Rs* panel = OpenWithdraw();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Tabs().PageCount(), 3);
    // The panel opens on index 1, not on the first page, and that page carries the second id from
    // arrSelectSkinId.
    EXPECT_EQ(panel->selectIndex(), 1);
    EXPECT_EQ(PageAt(panel, 1)->data.id, 1);
    for (auto* target :
         {&panel->guidTarget1, &panel->guidTarget2, &panel->guidTarget3, &panel->guidTarget4, &panel->guidTarget5})
        EXPECT_NE(target->Get(), nullptr);
    // The page targets belong to the page shown, not to the first one built.
    EXPECT_TRUE(panel->guidTarget2->IsChildOf(panel->Tabs().Page(1)));
    ASSERT_FALSE(WZManage_Rs::SentEvents().empty());
    EXPECT_EQ(WZManage_Rs::SentEvents().front().name, "s_redeem");
}

TEST_F(WithdrawPanel, RedeemButtonsOpenTheIdPanelOnlyAtTheirPrice) {
    struct Case {
        const char* name;
        const char* button;
        double zuanShi;
        int levelIndex;  // the "Level" preference: the player sees index + 1
        bool opens;
        const char* event;
        const char* tip;
    };
    // Each price is tested just below and exactly at its limit. 9999.5 must not be rounded up to
    // 10000, and a stored level index of 298 means level 299, one short of 300. In the events the
    // first value tells the button (1 diamonds, 3 level) and the second the outcome (1 refused, 2
    // accepted).
    const Case cases[] = {
        {"9999.5 diamonds", "btnChange", 9999.5, 0, false, "1,1",
         "Not enough diamonds to redeem this pack, please check your balance."},
        {"10000 diamonds", "btnChange", 10000.0, 0, true, "1,2", ""},
        {"level 299", "btnChangeLV", 0.0, 298, false, "3,1", "You need to complete Lv.300"},
        {"level 300", "btnChangeLV", 0.0, 299, true, "3,2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Balance and level are set before the panel opens, so both the page and the button work
        // from this case's values.
        Data().zuanShi = c.zuanShi;
        engine::PlayerPrefs::SetInt("Level", c.levelIndex);
        UIWithdraw_Rs* panel = OpenWithdraw();
        // Events pile up over the cases, so a click is judged by the one entry it adds.
        const std::size_t before = RedeemEvents().size();
        PageAt(panel, 1)->ClickByName(c.button);
        Frame();
        EXPECT_EQ(IsOpen(EUITYPE::UIEnterID_Rs), c.opens);
        ASSERT_EQ(RedeemEvents().size(), before + 1);
        EXPECT_EQ(RedeemEvents().back(), c.event);
        // Compared for refusals alone; the accepted rows carry an empty placeholder.
        if (!c.opens) {
            EXPECT_EQ(LastTip(), c.tip);
        }
        if (c.opens) {
            // The ID panel must learn which kind of order it is for, since it passes that on to
            // the confirmation.
            EXPECT_EQ(ui->GetCom<UIEnterID_Rs>(EUITYPE::UIEnterID_Rs)->isLevel, std::string(c.button) == "btnChangeLV");
        }
        CloseAll();
    }
}

TEST_F(WithdrawPanel, ABalanceJustBelowTheTargetNeverReadsAsTheTarget) {
    struct Case {
        double count;
        int decimals;
        const char* shown;
    };
    // Digits past the limit are cut, not rounded: 9999.96 gives "9999" or "9999.9", where rounding
    // would show 10000. 0.29 guards the opposite error: as a double, 0.29 × 100 is slightly under
    // 29, so a bare cut would give "0.28".
    const Case cases[] = {
        {9999.96, 0, "9999"}, {9999.96, 1, "9999.9"}, {10000.0, 0, "10000"}, {0.29, 2, "0.29"}, {12.5, 0, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Data().diamondBaoLiuCount = c.decimals;
        EXPECT_EQ(WZManage_Rs::GetDiamondBalanceStr(c.count), c.shown);
    }
    // The same balance seen through the panel: both the total and the page's progress text have to
    // use the cutting format.
    Data().zuanShi = 9999.96;
    Data().diamondBaoLiuCount = 0;
    UIWithdraw_Rs* panel = OpenWithdraw();
    EXPECT_EQ(panel->zuanShi->text, "9999");
    EXPECT_EQ(PageAt(panel, 1)->progressText->text, "9999/10000");
}

TEST_F(WithdrawPanel, CoinExchangesTakeTheirPriceAndPayTheirDiamonds) {
    struct Case {
        const char* button;
        float jinBi;
        float jinBiAfter;
        double diamondsAfter;
        std::vector<std::string> events;
    };
    // The first exchange turns 1200000 coins into 5 diamonds, the second 2000000 into 10. One coin
    // less is refused and leaves both balances as they were. A float holds whole numbers of this
    // size exactly, so the missing coin is not lost in rounding.
    const Case cases[] = {
        {"btnChangeCoin1", 1200000.0f, 0.0f, 5.0, {"2,2"}},
        {"btnChangeCoin1", 1199999.0f, 1199999.0f, 0.0, {"2,1"}},
        {"btnChangeCoin2", 2000000.0f, 0.0f, 10.0, {}},
        {"btnChangeCoin2", 1999999.0f, 1999999.0f, 0.0, {}},  // no event either way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.jinBi));
        WZManage_Rs::ResetForTests();  // a fresh event record; the hooks go with it
        // The data must be bound again before the balances below are set, and the hooks connected
        // before the panel opens.
        WZManage_Rs::Bind(local_.get());
        UIWithdraw_Rs::ConnectEconomy();
        Data().zuanShi = 0.0;
        Data().jinBi = c.jinBi;
        UIWithdraw_Rs* panel = OpenWithdraw();
        PageAt(panel, 1)->ClickByName(c.button);
        Frame();
        // Read before the long wait, because a floating tip may be gone after three seconds.
        const std::string tip = LastTip();
        Seconds(3.0f);  // the diamonds' flight
        EXPECT_FLOAT_EQ(Data().jinBi, c.jinBiAfter);
        EXPECT_DOUBLE_EQ(Data().zuanShi, c.diamondsAfter);
        EXPECT_EQ(RedeemEvents(), c.events);
        // Coins unchanged marks a refused row; the accepted rows check instead that the label has
        // caught up with the new balance after the flight.
        if (c.jinBiAfter == c.jinBi) {
            EXPECT_EQ(tip, "Not enough coins to exchange the diamonds.");
        } else {
            EXPECT_EQ(panel->zuanShi->text, WZManage_Rs::GetDiamondStr());
        }
        CloseAll();
    }
}

// Confirming, closing and the back key all place the order. Each way must do so once, although the
// buttons can be pressed again while the panel is leaving.
TEST_F(WithdrawPanel, TheConfirmationPlacesOneOrderWhicheverWayItCloses) {
    enum class Way { Ok, Close, BackKey };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {{"btnOk", Way::Ok}, {"btnClose", Way::Close}, {"back key", Way::BackKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enough for two orders, so a double payment would show: one order leaves 15000, two would
        // leave 5000.
        Data().zuanShi = 25000.0;
        Data().dicGameOrderData.clear();  // the game's list is missing: placing creates it
        UIOrderTip_Rs* tip = OpenTip(3, false);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->willGetText->text, "1000");
        EXPECT_EQ(tip->orderTime->text, "24:00:00");
        if (c.way == Way::BackKey) {
            // The result tells that an open panel took the key.
            EXPECT_TRUE(PanelKeys::PressBack());
        } else {
            tip->ClickByName(c.way == Way::Ok ? "btnOk" : "btnClose");
        }
        Seconds(0.3f);  // the key's press animation ends in the click
        // A second press before the exit ends must not pay again.
        tip->ClickByName("btnOk");
        tip->ClickByName("btnClose");
        Seconds(1.0f);
        EXPECT_FALSE(IsOpen(EUITYPE::UIOrderTip_Rs));
        EXPECT_DOUBLE_EQ(Data().zuanShi, 15000.0);
        // Checked before the entry is read; the list was emptied above, so the single order comes
        // from this case.
        ASSERT_EQ(Data().dicGameOrderData[3].size(), 1u);
        EXPECT_EQ(Data().dicGameOrderData[3][0].state, OrderEnum::red);
    }
}

TEST_F(WithdrawPanel, ALevelOrderDoublesThePackAndHidesTheLevelSectionOnEveryPage) {
    // The stored index 299 is level 300, the level at which the redeem button accepts.
    engine::PlayerPrefs::SetInt("Level", 299);
    UIWithdraw_Rs* panel = OpenWithdraw();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PageAt(panel, i)->tiXianNode_LV->activeSelf());
    UIOrderTip_Rs* tip = OpenTip(1, true);
    // A level order pays twice the pack, so 2400 stands for a pack of 1200.
    EXPECT_EQ(tip->willGetText->text, "2400");
    tip->ClickByName("btnOk");
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Data().tiXianLevel, 600.0f);
    // The withdraw panel was open all along and is not opened again, so the order itself has to
    // update each page, including those not in view.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(PageAt(panel, i)->tiXianNode_LV->activeSelf());
    }
    ASSERT_EQ(Data().dicGameOrderData[1].size(), 1u);
    EXPECT_TRUE(Data().dicGameOrderData[1][0].isLevel);
    // A second level order has no allowance left, whatever opens the confirmation.
    UIOrderTip_Rs* again = OpenTip(1, true);
    // Starts after the confirmation is open, so the message found below comes from the press or
    // what follows it.
    engine::LogCapture log;
    again->ClickByName("btnOk");
    Seconds(1.0f);
    // Still 600 and still one order: the second confirmation neither raises the level again nor
    // adds an entry.
    EXPECT_FLOAT_EQ(Data().tiXianLevel, 600.0f);
    EXPECT_EQ(Data().dicGameOrderData[1].size(), 1u);
    EXPECT_TRUE(log.Contains("no longer there, nothing placed"));
}

TEST_F(WithdrawPanel, TheIdPanelOnlyChecksTheIdIsThereAndNeverLogsIt) {
    auto* panel = dynamic_cast<UIEnterID_Rs*>(ui->OpenUI(EUITYPE::UIEnterID_Rs, UIParams{UIParam(5), UIParam(false)}));
    ASSERT_NE(panel, nullptr);
    Seconds(2.0f);
    // The input is still empty, so the panel asks for an ID, and no confirmation opens.
    panel->ClickByName("btnSubmit");
    Frame();
    EXPECT_EQ(LastTip(), "Please enter your Player ID");
    EXPECT_FALSE(IsOpen(EUITYPE::UIOrderTip_Rs));
    // Runs before the text is entered, so typing, submitting and opening the next panel are all
    // covered by the search at the end.
    engine::LogCapture log;
    // A distinctive text that cannot occur in a log line by chance. It also shows that being
    // non-empty is enough to be accepted.
    panel->input->SetText("secret-player-77");
    panel->ClickByName("btnSubmit");
    // Long enough for the ID panel to leave and the confirmation to take its place.
    Seconds(1.5f);
    EXPECT_FALSE(IsOpen(EUITYPE::UIEnterID_Rs));
    ASSERT_TRUE(IsOpen(EUITYPE::UIOrderTip_Rs));
    // The game id handed to the ID panel must arrive unchanged at the confirmation.
    EXPECT_EQ(ui->GetCom<UIOrderTip_Rs>(EUITYPE::UIOrderTip_Rs)->data.id, 5);
    for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("secret-player-77"), std::string::npos);
}

TEST_F(WithdrawPanel, EachPageRunsOneRefreshLoopAndItsDebugButtonsFollowTheSwitch) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug buttons on" : "debug buttons off");
        // Set before the panel opens, so that the order rows are built with the switch in place.
        WZManage_Rs::debugConfig.isTestForceBtn = debug;
        // Two orders for game 1, the game on page 1, so that page has two rows to check.
        Data().dicGameOrderData[1] = {OrderData{}, OrderData{}};
        Data().dicGameOrderData[1][0].startTime = engine::Clock::NowOADate();
        Data().dicGameOrderData[1][1].startTime = engine::Clock::NowOADate();
        UIWithdraw_Rs* panel = OpenWithdraw();
        UIWithdrawChild_Rs* page = PageAt(panel, 1);
        // Refreshing again while the loop runs must not start a second one; the count below would
        // then be more than 1.
        page->Refresh(page->data);
        page->Refresh(page->data);
        Seconds(3.5f);
        EXPECT_EQ(page->RunningRoutineCount(), 1u);
        // A page hidden and shown again loses its loop with the routine and arms it anew.
        page->gameObject()->SetActive(false);
        // Showing the page does not bring back a routine that stopped when it was hidden. Refresh
        // has to notice the loss and start one loop, and the second call must again add none.
        page->gameObject()->SetActive(true);
        page->Refresh(page->data);
        page->Refresh(page->data);
        Seconds(2.5f);
        EXPECT_EQ(page->RunningRoutineCount(), 1u);
        ASSERT_EQ(page->dicObjOrderData.size(), 2u);
        for (const auto& [row, slot] : page->dicObjOrderData) {
            // The extra button of each row is active exactly when the debug switch is on.
            EXPECT_EQ(row->transform()->Find("addRedAdCount")->gameObject()->activeSelf(), debug);
        }
        CloseAll();
    }
}

}  // namespace withdraw_panel_test
