// The reward overlay and the top bar on their shipped templates: what each fly-in credits and shows as it lands,
// credits with no counter to land on, counters whose panel closed mid-flight, the bar's balances after parking,
// its progress over levels and its rotating entries.
#include <string>
#include <vector>

#include "PanelScene.h"
#include "economy/WZManage_Rs.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIGameTop_Rs.h"
#include "ui/UIGift_Rs.h"

#include <nlohmann/json.hpp>

namespace reward_overlay_test {

using paneltest::PanelScene;
using paneltest::Shipped;
using paneltest::ShippedWith;

// The shipped template with one field of its panel behaviour changed (e.g. the bar as a Destroy-type panel).

class RewardOverlay : public PanelScene {
protected:
    // The order matters: the base fixture creates the folder and managers, SetUpEconomy builds the
    // UI root and writes the template, and only then can the overlay be opened.
    void SetUp() override {
        PanelScene::SetUp();
        // A fatal failure inside SetUpEconomy returns from that function alone. The wrapper also
        // stops this SetUp, which would otherwise go on to use a missing UI root.
        ASSERT_NO_FATAL_FAILURE(SetUpEconomy({"UIEffect_Rs"}));
        // Has to follow SetUpEconomy, whose reset of the economy would clear the hooks connected
        // here.
        UIGameTop_Rs::ConnectEconomy();
        // Records the name of each requested sound. The lambda holds the fixture's address, which
        // is why TearDown removes it before the fixture goes away.
        BaseUI::effectPlayer = [this](std::string_view name) { sounds.emplace_back(name); };
        effect = dynamic_cast<UIEffect_Rs*>(ui->OpenUI(EUITYPE::UIEffect_Rs));
        ASSERT_NE(effect, nullptr);
    }
    void TearDown() override {
        BaseUI::effectPlayer = nullptr;
        PanelScene::TearDown();
    }
    // Writes the template and opens the bar; an empty `json` means the shipped one. A bar that is
    // still parked is shown again as the same object, so a changed template takes effect only
    // after the old bar has been destroyed. Returns null if the opened panel is not a
    // UIGameTop_Rs.
    UIGameTop_Rs* OpenTop(const std::string& json = "") {
        WriteTemplate("UIGameTop_Rs", json.empty() ? Shipped("UIGameTop_Rs") : json);
        return dynamic_cast<UIGameTop_Rs*>(ui->OpenUI(EUITYPE::UIGameTop_Rs));
    }
    GameData& Data() { return WZManage_Rs::Data(); }
    // A label destroyed with its bar reads as "<gone>", so a comparison fails with a readable
    // value instead of dereferencing null.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t.Get() != nullptr ? t->text : "<gone>"; }

    UIEffect_Rs* effect = nullptr;
    std::vector<std::string> sounds;
};

// Follows one burst per row from the call to its callback: the balance is final at once, while the
// label climbs only as icons land. The buttons are held once for the whole flight, and the counter
// node, which is moved out of the bar meanwhile, must return to its old parent.
TEST_F(RewardOverlay, BurstsCreditBeforeTheFirstIconMovesAndCountUpInEqualStepsAsIconsLand) {
    struct Case {
        const char* name;
        bool diamond;
        int icons;
        double fromZuanShi;
        float fromJinBi;
        float add;
        std::vector<std::string> shown;  // the counter at the start and each time it changes
        double zuanShiAfter;
        float jinBiAfter;
    };
    // Six icons give five changes of the label: 30 diamonds over 5 steps are 6 each, from 100 to
    // 130, and 10000 coins are 2000 each, from 500 to 10500. With one icon or none the whole
    // amount appears in a single step.
    const Case cases[] = {
        {"six diamonds", true, 6, 100.0, 0.0f, 30.0f, {"100", "106", "112", "118", "124", "130"}, 130.0, 0.0f},
        {"coins", false, 6, 0.0, 500.0f, 10000.0f, {"500", "2500", "4500", "6500", "8500", "10500"}, 0.0, 10500.0f},
        // a template with a single icon would divide by zero in the count step
        {"one diamond icon", true, 1, 7.0, 0.0f, 3.0f, {"7", "10"}, 10.0, 0.0f},
        {"no coin icons", false, 0, 0.0, 1.0f, 2.0f, {"1", "3"}, 0.0, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balances are set before the bar opens, since the first label value compared below is
        // the one the bar shows on opening.
        Data().zuanShi = c.fromZuanShi;
        Data().jinBi = c.fromJinBi;
        UIGameTop_Rs* top = OpenTop();
        ASSERT_NE(top, nullptr);
        effect->zuanShiCount = c.icons;
        effect->jinBiCount = c.icons;
        // The counter and its parent are noted before the burst, because the counter hangs
        // elsewhere while icons fly and its home could not be read from it then.
        engine::Transform* target = c.diamond ? top->zuanShiNode.Get() : top->jinBiNode.Get();
        engine::Transform* home = target->parent();
        const engine::Ref<engine::Text> text = c.diamond ? top->zuanShi : top->jinBi;
        int called = 0;
        if (c.diamond)
            effect->AddZuanShiEffect(
                {540, 960, 0}, c.add, [&] { ++called; }, false);
        else
            effect->AddJinBiEffect(
                {540, 960, 0}, c.add, [&] { ++called; }, false);
        // No frame has run yet, so this proves that the credit is made inside the call and does
        // not wait for the animation.
        EXPECT_DOUBLE_EQ(Data().zuanShi, c.zuanShiAfter);
        EXPECT_FLOAT_EQ(Data().jinBi, c.jinBiAfter);
        EXPECT_EQ(Holds(), 1);
        std::vector<std::string> shown{TextOf(text)};
        // At most 240 frames, which is 4 s, so a burst that never calls back fails the checks
        // below instead of hanging the test.
        for (int f = 0; f < 240 && called == 0; ++f) {
            Frame();
            // Only changes are stored. The test thus fixes the sequence of values but not the
            // frame on which each icon lands.
            if (TextOf(text) != shown.back()) shown.push_back(TextOf(text));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(Holds(), 0);
        EXPECT_EQ(target->parent(), home);  // the counter went back to its bar
        // Closes the bar so that the next row's OpenTop shows it afresh with that row's starting
        // balances.
        ui->CloseUI(EUITYPE::UIGameTop_Rs);
        Frame();
    }
}

// With no visible counter there is nothing to fly to, so the overlay logs an error, still credits
// the amount and defers the callback. A parked bar must count as no counter, although its object
// still exists.
TEST_F(RewardOverlay, CreditWithNoCounterOpenStillPaysAndCallsBackOnTheNextFrame) {
    struct Case {
        const char* name;
        int kind;  // 0 diamond, 1 coin, 2 card
        bool parkedBar;
        const char* error;
    };
    const Case cases[] = {
        {"diamond, bar never opened", 0, false, "没获取到钻石节点"},
        {"diamond, bar parked", 0, true, "没获取到钻石节点"},
        {"coin, bar parked", 1, true, "没获取到金币节点"},
        {"card, bar never opened", 2, false, "没有找到卡牌节点"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening and closing at once leaves the bar parked: present in memory but not shown.
        if (c.parkedBar) {
            ASSERT_NE(OpenTop(), nullptr);
            ui->CloseUI(EUITYPE::UIGameTop_Rs);
        }
        // Earlier rows have already paid into the same record, so each row compares with the
        // balance it found. The second diamond row, for example, starts from 5 and ends at 10.
        const double zuanShi = Data().zuanShi;
        const float jinBi = Data().jinBi;
        // A new capture per row, so the expected count of one log line is not raised by the rows
        // before it.
        const engine::LogCapture log;
        int called = 0;
        if (c.kind == 0)
            effect->AddZuanShiEffect(
                {0, 0, 0}, 5.0f, [&] { ++called; }, true);
        if (c.kind == 1)
            effect->AddJinBiEffect(
                {0, 0, 0}, 5.0f, [&] { ++called; }, true);
        if (c.kind == 2) effect->AddCardEffect({}, [&] { ++called; });
        // A card row must leave both balances alone, and a diamond or coin row must change only
        // its own currency.
        EXPECT_DOUBLE_EQ(Data().zuanShi, zuanShi + (c.kind == 0 ? 5.0 : 0.0));
        EXPECT_FLOAT_EQ(Data().jinBi, jinBi + (c.kind == 1 ? 5.0f : 0.0f));
        // Nothing in this loop empties the list of sent events, so the event of the coin credit
        // just made is looked for at its end.
        if (c.kind == 1) {
            EXPECT_EQ(WZManage_Rs::SentEvents().back().name, "get_coin");
        }
        if (c.kind == 0) {
            EXPECT_EQ(WZManage_Rs::SentEvents().front().name, "get_diamond");
        }
        EXPECT_EQ(log.Count(c.error), 1u);
        EXPECT_EQ(called, 0);  // the caller finishes its own step first
        // By the second tick the callback must have run exactly once, and no hold on the buttons
        // may remain.
        Frame();
        Frame();
        EXPECT_EQ(called, 1);
        EXPECT_EQ(Holds(), 0);
        ui->CloseUI(EUITYPE::UIGameTop_Rs);
    }
}

// Closes the bar while icons are still flying. A counter lifted out of its bar must end up with
// it: put back if the bar is parked, gone if the bar is destroyed. In both cases the callback runs
// once and the button hold is released.
TEST_F(RewardOverlay, CounterWhosePanelClosedMidFlightNeverOutlivesItAndTheCallbackStillRuns) {
    struct Case {
        const char* name;
        int outType;
        bool kept;  // the counter is back in its (parked) bar
    };
    const Case cases[] = {{"parked bar", 1, true}, {"destroyed bar", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // UIOutType is the only difference between the rows: with 1 the closed bar is kept, with 0
        // it is destroyed.
        UIGameTop_Rs* top = OpenTop(ShippedWith("UIGameTop_Rs", "UIOutType", c.outType));
        ASSERT_NE(top, nullptr);
        // Held as Refs and not as plain pointers, since the second row destroys both objects and a
        // Ref then yields null, which is what the checks ask.
        const engine::Ref<engine::Transform> target = top->zuanShiNode;
        const engine::Ref<UIGameTop_Rs> bar{top};
        int called = 0;
        effect->AddZuanShiEffect(
            {540, 960, 0}, 4.0f, [&] { ++called; }, true);
        // 0.3 s is 18 frames, enough for the burst to be under way but not finished.
        Seconds(0.3f);
        ui->CloseUI(EUITYPE::UIGameTop_Rs);
        // Another 120 frames give whatever is left of the flight time to end after the bar has
        // closed.
        Seconds(2.0f);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(Holds(), 0);
        EXPECT_EQ(target.Get() != nullptr, c.kept);
        if (c.kept) {
            EXPECT_TRUE(target->IsChildOf(bar->transform()));
        }
        // The parked bar of the first row has to go, or the next OpenTop would show it again and
        // ignore the template with the other UIOutType. In the second row the Ref is already null.
        if (bar.Get() != nullptr) engine::Object::Destroy(bar->gameObject());
        Frame();
    }
    // Two rows of 4 diamonds each: closing the bar mid-flight neither loses a credit nor pays it
    // twice.
    EXPECT_DOUBLE_EQ(Data().zuanShi, 8.0);
}

// Two bursts share one lifted counter and one icon parent. Neither may be restored or hidden when
// the first burst ends, because the second still needs them; the last one to land cleans up.
TEST_F(RewardOverlay, OverlappingBurstsOnOneCounterPutItBackOnceTheLastHasLanded) {
    UIGameTop_Rs* top = OpenTop();
    ASSERT_NE(top, nullptr);
    engine::Transform* target = top->zuanShiNode.Get();
    // Read before the first burst. During the overlap the counter's parent is not its home, so
    // reading it later would record the wrong node.
    engine::Transform* home = target->parent();
    int called = 0;
    effect->AddZuanShiEffect(
        {540, 960, 0}, 10.0f, [&] { ++called; }, true);
    Seconds(0.3f);
    effect->AddZuanShiEffect(
        {540, 960, 0}, 5.0f, [&] { ++called; }, false);
    for (int f = 0; f < 240 && called < 2; ++f) {
        Frame();
        // Checks the frames between the two callbacks, the only time at which a premature cleanup
        // by the first burst would show.
        if (called == 1) {
            // the first has ended while the second still flies: the counter stays lifted, the icons shown
            EXPECT_NE(target->parent(), home);
            EXPECT_TRUE(effect->zuanShiEfParent->gameObject()->activeSelf());
        }
    }
    EXPECT_EQ(called, 2);
    EXPECT_EQ(target->parent(), home);
    EXPECT_FALSE(effect->zuanShiEfParent->gameObject()->activeSelf());
    // 0 + 10 + 5: the label ends on the full balance even though the two count-ups overlapped.
    EXPECT_EQ(TextOf(top->zuanShi), "15");
    EXPECT_EQ(Holds(), 0);
}

// Cards are the caller's own objects, unlike the overlay's icons. They are therefore handed back
// to the parent they came from, but inactive, so they do not reappear in their slot after having
// flown away.
TEST_F(RewardOverlay, CardsFlyIntoTheCardNodeAndStayHiddenWhereTheyLanded) {
    UIGameTop_Rs* top = OpenTop();
    ASSERT_NE(top, nullptr);
    engine::GameObject* slot = engine::GameObject::Create("slot", uiRoot->transform(), true);
    std::vector<engine::Ref<engine::Transform>> cards;
    for (int i = 0; i < 2; ++i)
        cards.emplace_back(
            engine::GameObject::Create("card" + std::to_string(i), slot->transform(), true)->transform());
    int called = 0;
    effect->AddCardEffect(cards, [&] { ++called; });
    EXPECT_EQ(Holds(), 1);
    Seconds(1.0f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Holds(), 0);
    // One landing sound per card, as collected by the recorder installed in SetUp.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "skin_reach"), 2);
    for (const auto& card : cards) {
        EXPECT_EQ(card->parent(), slot->transform());
        EXPECT_FALSE(card->gameObject()->activeSelf());
    }
    // The bar's card node has to be back under "topNode" as well, just like the diamond and coin
    // counters after their bursts.
    EXPECT_EQ(top->cardNode->parent(), top->transform()->Find("topNode"));
}

TEST_F(RewardOverlay, ShortAmountsAddAsTheirDecimalValue) {
    Data().diamondBaoLiuCount = 3;
    ASSERT_NE(OpenTop(), nullptr);
    effect->AddZuanShiEffect({0, 0, 0}, 0.001f, nullptr, true);
    // An exact comparison on purpose. The float 0.001f widened to double is about
    // 0.00100000004750, which is not equal to the double 0.001, so the credit must convert the
    // amount by its short decimal form. Widening it directly would let such tails pile up in the
    // balance.
    EXPECT_EQ(Data().zuanShi, 0.001);
    Seconds(2.0f);
    EXPECT_EQ(TextOf(ui->GetCom<UIGameTop_Rs>(EUITYPE::UIGameTop_Rs)->zuanShi), "0.001");
}

// Covers the order of overlapping tips and their reuse: finished tips stay as inactive children of
// the content node and serve later calls.
TEST_F(RewardOverlay, TipsShowTheLocalizedTextAndALaterTipIsDrawnOnTop) {
    effect->ShowStrTip("Not enough coins to exchange the diamonds.");
    // Six frames, so the first tip is still visible when the second arrives and both must exist
    // side by side.
    Seconds(0.1f);
    effect->ShowStrTip("plain text");
    engine::Transform* content = effect->strTipContent.Get();
    ASSERT_EQ(content->childCount(), 2);
    // Later siblings are drawn over earlier ones, so the newest tip has to be the last child.
    engine::Transform* last = content->GetChild(1);
    EXPECT_EQ(last->gameObject()->GetComponentInChildren<engine::Text>(true)->text, "plain text");
    EXPECT_TRUE(content->GetChild(0)->gameObject()->activeSelf());
    // After 2 s both tips have finished. They are hidden but not destroyed, which makes the reuse
    // below possible.
    Seconds(2.0f);
    EXPECT_FALSE(content->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(content->GetChild(1)->gameObject()->activeSelf());
    effect->ShowStrTip("again");
    EXPECT_EQ(content->childCount(), 2);  // a free tip is reused
}

// Balances change while the bar is parked, and it must read them again when shown instead of
// keeping its old labels.
TEST_F(RewardOverlay, ParkedTopBarShowsTodaysBalancesWhenShownAgain) {
    UIGameTop_Rs* top = OpenTop();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(TextOf(top->jinBi), "0");
    ui->CloseUI(EUITYPE::UIGameTop_Rs);
    WZManage_Rs::CreditZuanShi(12.0f);
    WZManage_Rs::CreditJinBi(3400.7f);
    ASSERT_EQ(OpenTop(), top);  // the same, parked panel
    EXPECT_EQ(TextOf(top->zuanShi), "12");
    // Coins are cut to whole numbers, not rounded: 3400.7 reads 3400, where rounding would claim
    // 3401.
    EXPECT_EQ(TextOf(top->jinBi), "3400");
    // The hook has to tell a shown bar from a parked one, so it cannot merely ask whether the
    // object exists.
    EXPECT_TRUE(WZManage_Rs::hooks.IsGameTopOpen());
    ui->CloseUI(EUITYPE::UIGameTop_Rs);
    EXPECT_FALSE(WZManage_Rs::hooks.IsGameTopOpen());
}

// The fill is the remainder of the level divided by 3, in thirds: level 4 leaves 1 and fills one
// third, while levels 3 and 6 leave 0 and start an empty bar again.
TEST_F(RewardOverlay, ProgressBarFillsAThirdPerLevelOfTheChestCycle) {
    UIGameTop_Rs* top = OpenTop();
    ASSERT_NE(top, nullptr);
    const struct {
        int level;
        float fill;
    } cases[] = {{0, 0.0f},        {1, 1.0f / 3.0f}, {2, 2.0f / 3.0f}, {3, 0.0f},
                 {4, 1.0f / 3.0f}, {5, 2.0f / 3.0f}, {6, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The level is taken from the preferences when OnGameStar runs, so it must be stored
        // before that call.
        engine::PlayerPrefs::SetInt("Level", c.level);
        WZManage_Rs::OnGameStar();
        EXPECT_FLOAT_EQ(top->progressImg->fillAmount, c.fill);
    }
}

// The gift appears on levels with remainder 1 when divided by 3, which among 0 to 8 are levels 1,
// 4 and 7.
TEST_F(RewardOverlay, FlyingGiftOpensOnItsLevelOfTheCycle) {
    ASSERT_NE(OpenTop(), nullptr);
    WriteTemplate("UIGift_Rs", Shipped("UIGift_Rs"));
    for (int level = 0; level < 9; ++level) {
        SCOPED_TRACE(level);
        engine::PlayerPrefs::SetInt("Level", level);
        WZManage_Rs::OnGameStar();
        UIGift_Rs* gift = UIGift_Rs::Opened();
        EXPECT_EQ(gift != nullptr, level % 3 == 1);
        // Closed before the next level is tried, because a gift left open would still be found by
        // Opened() on a level that should have none.
        if (gift != nullptr) gift->CloseGift();
        Frame();
    }
}

TEST_F(RewardOverlay, RotatingEntriesTakeTurnsEveryThreeSecondsAndNoneMeansNoRotation) {
    UIGameTop_Rs* top = OpenTop();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->arrBtnAni.size(), 2u);
    // Lists the entries at practically full scale. One that is still growing or shrinking is left
    // out, so the sample times below keep clear of the turns.
    const auto shown = [top] {
        std::vector<int> visible;
        for (std::size_t i = 0; i < top->arrBtnAni.size(); ++i)
            if (top->arrBtnAni[i]->localScale.x > 0.99f) visible.push_back(static_cast<int>(i));
        return visible;
    };
    // Times count from the opening of the bar. Turns fall near 3, 6 and 9 s, and with two entries
    // the index goes 0, 1, 0, 1; the samples at 2.9 and 3.5 s enclose the first turn.
    const struct {
        float at;
        std::vector<int> visible;
    } steps[] = {{0.5f, {0}}, {2.9f, {0}}, {3.5f, {1}}, {6.5f, {0}}, {9.5f, {1}}};
    float now = 0.0f;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        // Only the difference is played: from 2.9 to 3.5 s that is 0.6 s, or 36 frames.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(shown(), s.visible);
    }
    ui->CloseUI(EUITYPE::UIGameTop_Rs);
    Frame();

    // Removes the parked bar, so that the next OpenTop builds a new one from the template without
    // rotating entries.
    engine::Object::Destroy(top->gameObject());
    Frame();
    UIGameTop_Rs* bare = OpenTop(ShippedWith("UIGameTop_Rs", "arrBtnAni", nlohmann::json::array()));
    ASSERT_NE(bare, nullptr);
    // Long enough for two turns. With an empty list the index must stay at 0 and no entry may be
    // accessed.
    Seconds(7.0f);
    EXPECT_EQ(bare->aniIndex, 0);
}

// Entries whose panel has no template here must say so in the log and leave the buttons free. The
// settings entry has its template written above and really opens.
TEST_F(RewardOverlay, TopBarEntriesOpenTheirPanelsOrSayTheyAreMissing) {
    UIGameTop_Rs* top = OpenTop();
    ASSERT_NE(top, nullptr);
    WriteTemplate("UISet_Rs", Shipped("UISet_Rs"));
    const struct {
        const char* tag;
        // The full expected message, counted once per click. An unknown tag has its own message
        // and is not silently ignored.
        const char* logged;  // "" = the panel opens
    } cases[] = {{"btnRedeem", "the skin screen (UISkinExchange_Rs) is not available"},
                 {"jinbi", "the withdraw panel (UIWithdraw_Rs) is not available"},
                 {"zuanShi", "the withdraw panel (UIWithdraw_Rs) is not available"},
                 {"btnZhuanShi", "the withdraw panel (UIWithdraw_Rs) is not available"},
                 {"other", "点击了other未处理"},
                 {"btnSet", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const engine::LogCapture log;
        top->ClickByName(c.tag);
        if (*c.logged != '\0') {
            EXPECT_EQ(log.Count(c.logged), 1u);
        }
        Seconds(1.0f);  // the settings pop-up's entrance holds the buttons while it runs
        EXPECT_EQ(Holds(), 0);
    }
    // Checked after the loop because "btnSet" is the last row and nothing closes its panel.
    EXPECT_NE(ui->GetCom<UIBase>(EUITYPE::UISet_Rs), nullptr);
}

}  // namespace reward_overlay_test
