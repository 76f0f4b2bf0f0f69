// The skin screen's cards, the more-pieces pop-up and the skin rules on their shipped templates and the shipped
// tables: the advert button's cooldown and daily limit against a moved clock, the piece counts as shown, one
// refresh loop per card, a reward that arrives for a pop-up that is gone, and the rules' Arabic alignment.
#include <string>

#include "PanelScene.h"
#include "core/SkinChildData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Clock.h"
#include "engine/FakeClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "text/ArabicLabelText.h"
#include "text/Localization.h"
#include "ui/UIMorePieces_Rs.h"
#include "ui/UISkinExchangeChild_Rs.h"
#include "ui/UISkinExchange_Rs.h"
#include "ui/UISkinRules_Rs.h"

namespace skin_panels_test {

using paneltest::PanelScene;
using paneltest::Shipped;
using Card = UISkinExchangeChild_Rs;

// ---- rules without a scene -----------------------------------------------------------------------------------

TEST(SkinCardRules, TheButtonRestsAfterEachAdvertAndStopsAfterFiveADay) {
    // ViewOf takes the record, the completeness and the elapsed time as arguments, so the whole
    // rule can be checked without a panel or a clock.
    struct Case {
        const char* name;
        int hasAdCount;
        double elapsed;  // seconds since the last advert
        bool isMax;
        Card::ClaimView view;  // shown, pressable, caption, countdown
    };
    // The rest ends only after more than 300 s, so 300.0 still counts down and 300.5 is free.
    // After the fifth advert the button keeps its caption and shows no countdown, even at 10 s,
    // because waiting would not free it. A complete skin hides the button whatever its other flags
    // say.
    const Case cases[] = {
        {"never touched", 0, 1e9, false, {true, true, true, false}},
        {"right after an advert", 1, 0.0, false, {true, false, false, true}},
        {"at exactly 300 s", 1, 300.0, false, {true, false, false, true}},
        {"just past 300 s", 1, 300.5, false, {true, true, true, false}},
        {"fourth advert rested", 4, 301.0, false, {true, true, true, false}},
        {"fifth advert, resting", 5, 10.0, false, {true, false, true, false}},
        {"fifth advert, rested", 5, 301.0, false, {true, false, true, false}},
        {"complete", 2, 1e9, true, {false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinChildData local;
        // Only the number of adverts is set. The start time in the record plays no part here,
        // since the elapsed time is passed separately.
        local.hasAdCount = c.hasAdCount;
        const Card::ClaimView v = Card::ViewOf(local, c.isMax, c.elapsed);
        EXPECT_EQ(v.shown, c.view.shown);
        EXPECT_EQ(v.pressable, c.view.pressable);
        EXPECT_EQ(v.caption, c.view.caption);
        EXPECT_EQ(v.countdown, c.view.countdown);
    }
}

// Rounding would turn 99.95 into 100 and promise a complete skin, so the count is cut: 37.46 reads
// 37.4. A bare cut would in turn show 0.7, held slightly below its value, as 0.6, so the cut has
// to allow for float error. Whole counts carry no decimal.
TEST(SkinCardRules, CountsAreCutToOneDecimalAndNeverReadAsMoreThanHeld) {
    struct Case {
        float count, need;
        const char* shown;
    };
    const Case cases[] = {
        {0.0f, 100.0f, "0/100"},      {37.46f, 75.0f, "37.4/75"},
        {99.95f, 100.0f, "99.9/100"},                           // complete, yet never shown as 100
        {74.99f, 75.0f, "74.9/75"},   {0.7f, 50.0f, "0.7/50"},  // held as 0.69999999
        {50.0f, 50.0f, "50/50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Card::ProgressStr(c.count, c.need), c.shown);
    }
}

// ---- panels on their templates -------------------------------------------------------------------------------

class SkinPanels : public PanelScene {
protected:
    // The fake clock is installed before the economy is set up and before any panel opens, so
    // everything in the test reads the same controlled time.
    void SetUp() override {
        PanelScene::SetUp();
        clock_.SetIso("2026-12-23T09:00:00");
        engine::Clock::Set(&clock_);
        ASSERT_NO_FATAL_FAILURE(
            SetUpEconomy({"UISkinExchange_Rs", "UIMorePieces_Rs", "UISkinRules_Rs", "UIInstructions_Rs"}));
        // Games 1, 3, 5: the screen opens on game 3, whose skins are Golden Blaze (S) and Ruby Streak (A) first.
        Record().arrSelectSkinId = {1, 3, 5};
    }
    // Lets seconds pass on the frame clock and the wall clock together, as a headless run does.
    void Pass(float seconds) {
        // Adding 0.5 rounds to the nearest frame. Otherwise a quotient that falls just below a
        // whole number would lose a frame.
        const int frames = static_cast<int>(seconds / paneltest::kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The wall clock moves first, so code that runs in this frame already sees the time at
            // the frame's end.
            clock_.Advance(paneltest::kFrame);
            Frame();
        }
    }
    // Opens the screen and lets one second pass before a test looks at its cards. Returns null if
    // the panel is missing or of another type.
    UISkinExchange_Rs* OpenScreen() {
        auto* screen = dynamic_cast<UISkinExchange_Rs*>(ui->OpenUI(EUITYPE::UISkinExchange_Rs));
        Pass(1.0f);
        return screen;
    }
    // Finds a card by page and position, both counted from 0, and returns null if either does not
    // exist. `screen` itself must not be null.
    static Card* CardOf(UISkinExchange_Rs* screen, int page, int card) {
        engine::Transform* p = screen->Pages().Page(page);
        engine::Transform* t = p != nullptr
                                   ? p->Find(std::string(UISkinExchange_Rs::kCardList) + "/card" + std::to_string(card))
                                   : nullptr;
        return t != nullptr ? t->gameObject()->GetComponent<Card>() : nullptr;
    }
    // Asks the button component whether it accepts presses, which is separate from being visible:
    // a resting button is shown but not pressable.
    static bool Pressable(Card* card) {
        auto* btn = card->btnClain.Get()->gameObject()->GetComponent<engine::Button>();
        return btn->IsInteractable();
    }
    static bool Active(const engine::Ref<engine::Text>& t) { return t.Get()->gameObject()->activeSelf(); }
    // The time in days, the unit in which the record keeps an advert's start. 300 s are thus about
    // 0.00347, and seconds must not be added to it directly.
    static double Now() { return engine::Clock::NowOADate(); }

    // The live record the economy is bound to, not a copy, so a change made through it is what the
    // cards read at their next refresh. Valid only after SetUpEconomy.
    [[nodiscard]] GameData& Record() const { return local_->gameData; }

    engine::FakeClock clock_;
};

// Three chosen games give three pages, and the screen opens on index 1, the second of them. The
// counts are written before opening, so the cards must pick them up when they are first filled.
TEST_F(SkinPanels, TheScreenShowsTheSecondChosenGamesSkinsInTableOrder) {
    Record().dicSkinCount["Ruby Streak"].count = 37.46f;
    Record().dicSkinCount["Golden Blaze"].count = 99.95f;
    UISkinExchange_Rs* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Pages().PageCount(), 3);
    EXPECT_EQ(screen->Pages().SelectIndex(), 1);
    Card* complete = CardOf(screen, 1, 0);
    Card* partial = CardOf(screen, 1, 1);
    ASSERT_NE(complete, nullptr);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(complete->data.title, "Golden Blaze");
    EXPECT_FALSE(complete->btnClain.Get()->gameObject()->activeSelf()) << "a complete skin offers no adverts";
    // The skin counts as complete at 99.95 of 100, yet its label still shows the cut value.
    EXPECT_EQ(complete->progressText.Get()->text, "99.9/100");
    EXPECT_EQ(partial->data.title, "Ruby Streak");
    EXPECT_EQ(partial->progressText.Get()->text, "37.4/75");
    // An untouched skin: pressable with its caption, no countdown.
    Card* untouched = CardOf(screen, 1, 2);
    // No record was prepared for this skin, so the card has to cope with a title that has no
    // progress and no earlier advert.
    ASSERT_NE(untouched, nullptr);
    EXPECT_EQ(untouched->progressText.Get()->text, "0/75");
    EXPECT_TRUE(Pressable(untouched));
    EXPECT_TRUE(untouched->clainTextNode.Get()->activeSelf());
    EXPECT_FALSE(Active(untouched->cdTime));
}

// The wall clock is moved by exact steps and the card refreshed at once, so no frame phase blurs the seconds.
TEST_F(SkinPanels, AfterAnAdvertTheButtonCountsDownFiveMinutesThenIsPressableAgain) {
    // Page 1, card 1 is Ruby Streak, the skin whose record is changed below.
    Card* card = CardOf(OpenScreen(), 1, 1);
    ASSERT_NE(card, nullptr);
    SkinChildData& local = Record().dicSkinCount["Ruby Streak"];
    local.hasAdCount = 1;
    // An advert is simulated by writing the record directly: one advert counted, started at this
    // moment. The card notices it only at its next refresh.
    local.startTime = Now();
    card->Refresh(card->data);
    EXPECT_FALSE(Pressable(card));
    EXPECT_TRUE(Active(card->cdTime));
    EXPECT_FALSE(card->clainTextNode.Get()->activeSelf());
    EXPECT_EQ(card->cdTime.Get()->text, "05:00");
    // Half a second is left. The countdown cuts it to 00:00, but the button must stay locked until
    // the rest is really over.
    clock_.Advance(299.5);
    card->RefreshBtn();
    EXPECT_EQ(card->cdTime.Get()->text, "00:00");
    EXPECT_FALSE(Pressable(card));
    // Now 300.5 s after the advert, just beyond the limit, so the caption replaces the countdown.
    clock_.Advance(1.0);
    card->RefreshBtn();
    EXPECT_TRUE(Pressable(card));
    EXPECT_FALSE(Active(card->cdTime));
    EXPECT_TRUE(card->clainTextNode.Get()->activeSelf());
}

// The daily limit outranks the cooldown: the button looks the same during the rest and after it,
// grey with its caption and without a countdown that would promise a sixth advert.
TEST_F(SkinPanels, AfterTheFifthAdvertOfADayTheButtonStaysGreyWithItsCaption) {
    Card* card = CardOf(OpenScreen(), 1, 1);
    ASSERT_NE(card, nullptr);
    SkinChildData& local = Record().dicSkinCount["Ruby Streak"];
    local.hasAdCount = 5;
    local.startTime = Now();
    // The waits add up on the same clock, giving one look right after the advert and one after the
    // five minutes have passed.
    for (const double wait : {0.0, 301.0}) {
        SCOPED_TRACE(wait);
        clock_.Advance(wait);
        card->RefreshBtn();
        EXPECT_FALSE(Pressable(card));
        EXPECT_TRUE(card->clainTextNode.Get()->activeSelf());
        EXPECT_FALSE(Active(card->cdTime));
    }
}

// A start time in the future would make the elapsed time negative. With the clock an hour back, a
// plain subtraction would leave 3900 s, or 65 minutes, to wait.
TEST_F(SkinPanels, AClockMovedBackRestartsTheCooldownInsteadOfStretchingIt) {
    Card* card = CardOf(OpenScreen(), 1, 1);
    ASSERT_NE(card, nullptr);
    SkinChildData& local = Record().dicSkinCount["Ruby Streak"];
    local.hasAdCount = 1;
    local.startTime = Now();
    clock_.Advance(-3600.0);
    engine::LogCapture log;
    card->RefreshBtn();
    EXPECT_TRUE(log.Contains("SKIN: the clock is behind the last advert of 'Ruby Streak'"));
    EXPECT_EQ(card->cdTime.Get()->text, "05:00") << "never more than five minutes";
    // The clock is still some 55 minutes behind the original start, so the button can be free only
    // if the refresh moved the stored start to the new time.
    clock_.Advance(300.5);
    card->RefreshBtn();
    EXPECT_TRUE(Pressable(card));
}

// Refresh starts the card's repeating update, so calling it again must replace the running loop
// and not add another. The counter of button refreshes shows how many loops are alive.
TEST_F(SkinPanels, RefreshingACardAgainKeepsOneRefreshLoop) {
    Card* card = CardOf(OpenScreen(), 1, 1);
    ASSERT_NE(card, nullptr);
    for (int i = 0; i < 3; ++i) card->Refresh(card->data);  // as each closed pieces pop-up does
    // Taken after the repeated calls, so the refreshes they make themselves are not counted.
    const int before = card->btnRefreshCount;
    Pass(10.0f);
    // One refresh a second; one more loop per Refresh call would make it forty.
    EXPECT_NEAR(card->btnRefreshCount - before, 10, 1);
}

// Goes the whole way from the claim button through the pop-up and the advert's answer to the
// record, then back to the card that started it.
TEST_F(SkinPanels, APaidAdvertCreditsTheDrawnPortionToTheCardThatOpenedThePopUp) {
    UISkinExchange_Rs* screen = OpenScreen();
    Card* card = CardOf(screen, 1, 1);
    ASSERT_NE(card, nullptr);
    card->MyClick("btnClaim", nullptr);
    auto* pop = ui->GetCom<UIMorePieces_Rs>(EUITYPE::UIMorePieces_Rs);
    ASSERT_NE(pop, nullptr);
    Pass(1.0f);
    EXPECT_EQ(pop->data.title, "Ruby Streak");
    EXPECT_GT(pop->willGet, 0.0f);
    // Saved now, because the pop-up closes once the reward is paid and its fields can no longer be
    // read afterwards.
    const float portion = pop->willGet;
    UIMorePieces_Rs::OnAdvertReward(engine::Ref<UIMorePieces_Rs>{pop}, "Ruby Streak");
    // Sent before any frame has run, when the pop-up may not have been removed yet. The pop-up
    // must therefore remember by itself that it has already paid.
    UIMorePieces_Rs::OnAdvertReward(engine::Ref<UIMorePieces_Rs>{pop}, "Ruby Streak");  // a repeated answer
    Pass(1.0f);
    const SkinChildData& local = Record().dicSkinCount["Ruby Streak"];
    // Exactly one portion and one advert, although the answer came twice.
    EXPECT_FLOAT_EQ(local.count, portion);
    EXPECT_EQ(local.hasAdCount, 1);
    EXPECT_EQ(ui->GetCom<UIMorePieces_Rs>(EUITYPE::UIMorePieces_Rs), nullptr);
    // The card that opened the pop-up shows the new count and rests.
    EXPECT_EQ(card->progressText.Get()->text, Card::ProgressStr(portion, 75.0f));
    EXPECT_FALSE(Pressable(card));
    EXPECT_EQ(Holds(), 0);
}

// An advert can finish after its pop-up was closed. The answer carries a Ref, so the late call can
// notice that the pop-up is gone instead of using a destroyed object.
TEST_F(SkinPanels, ARewardForAPopUpThatIsGoneIsDroppedWithALogLine) {
    Card* card = CardOf(OpenScreen(), 1, 1);
    ASSERT_NE(card, nullptr);
    card->MyClick("btnClaim", nullptr);
    engine::Ref<UIMorePieces_Rs> pop{ui->GetCom<UIMorePieces_Rs>(EUITYPE::UIMorePieces_Rs)};
    ASSERT_NE(pop.Get(), nullptr);
    ui->CloseUI(EUITYPE::UIMorePieces_Rs);
    // The frame completes the removal of the closed pop-up; the check after it makes sure that the
    // Ref is really empty before the reward is sent.
    Frame();
    ASSERT_EQ(pop.Get(), nullptr);
    engine::LogCapture log;
    UIMorePieces_Rs::OnAdvertReward(pop, "Ruby Streak");
    EXPECT_TRUE(log.Contains("SKIN: an advert reward for 'Ruby Streak' arrived after its pieces pop-up was gone"));
    const SkinChildData& local = Record().dicSkinCount["Ruby Streak"];
    // A dropped reward leaves no trace: no pieces are added and no advert is counted, so the
    // button neither rests nor comes closer to the daily limit.
    EXPECT_FLOAT_EQ(local.count, 0.0f);
    EXPECT_EQ(local.hasAdCount, 0);
}

// The title has to match a row of the skin table. Otherwise OpenUI yields null and the log names
// the title, so no pop-up without data appears.
TEST_F(SkinPanels, ThePiecesPopUpRefusesATitleWithoutARow) {
    engine::LogCapture log;
    EXPECT_EQ(ui->OpenUI(EUITYPE::UIMorePieces_Rs, UIParams{UIParam("No Such Skin"), UIParam()}), nullptr);
    EXPECT_TRUE(log.Contains("no SkinExchangeChild row 'No Such Skin'"));
}

// In Arabic the three left alignments become right ones at the same height, while a centred text
// stays as it is. The English row shows that the mirroring depends on the language.
TEST_F(SkinPanels, TheRulesMirrorLeftAlignmentsInArabic) {
    using engine::TextAnchor;
    struct Case {
        const char* language;
        TextAnchor given;
        TextAnchor shown;
    };
    const Case cases[] = {
        {"ar", TextAnchor::UpperLeft, TextAnchor::UpperRight}, {"ar", TextAnchor::MiddleLeft, TextAnchor::MiddleRight},
        {"ar", TextAnchor::LowerLeft, TextAnchor::LowerRight}, {"ar", TextAnchor::UpperCenter, TextAnchor::UpperCenter},
        {"en", TextAnchor::UpperLeft, TextAnchor::UpperLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(static_cast<int>(c.given)));
        // Set before the panel opens, since the alignment is checked right after opening with no
        // later change of language.
        Localization::curLanguage = c.language;
        std::string json = Shipped("UISkinRules_Rs");
        const std::string upperLeft = "\"alignment\": 0";
        // The alignment is swapped as plain text at its first match, so this exact spelling must
        // occur in the shipped template. If its formatting changes, the test stops here instead of
        // checking an unchanged panel.
        ASSERT_NE(json.find(upperLeft), std::string::npos);
        json.replace(json.find(upperLeft), upperLeft.size(),
                     "\"alignment\": " + std::to_string(static_cast<int>(c.given)));
        WriteTemplate("UISkinRules_Rs", json);
        auto* rules = dynamic_cast<UISkinRules_Rs*>(ui->OpenUI(EUITYPE::UISkinRules_Rs));
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(rules->contentText.Get()->alignment, c.shown);
        EXPECT_FALSE(rules->contentText.Get()->text.empty());
        // Each row closes its panel and runs a frame before the next one writes another template
        // and opens the rules again.
        ui->CloseUI(EUITYPE::UISkinRules_Rs);
        Frame();
    }
}

}  // namespace skin_panels_test
