/*
 * Drives the level flow and the on/off switch of the reward economy, along with the default game
 * choice, the rating prompt, the queue position and orders. Most tests replace entries of
 * WZManage_Rs::hooks with lambdas that note each call in a local list, then compare the order of
 * the steps; a hook left unset plays a panel that does not exist. The lambdas capture locals by
 * reference, so they are valid only while those locals live. The switch itself is shared static
 * state: MyUIJson::isLoaded, isForecOpen, debugConfig and the IsFunOpen hook.
 */
#include "EconomyFixture.h"

#include "engine/Debug.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using FlowTest = EconomyFixture;

// The order of precedence is tables, then the forced value, then SDK or debug flag. A forced false
// therefore beats both an open SDK and the debug flag, while nullopt means no override and lets
// either of them switch the economy on.
TEST_F(FlowTest, EconomySwitchCombinesForcedValueSdkAnswerAndDebugFlag) {
    struct Case {
        bool tablesLoaded;
        std::optional<bool> forced;
        bool sdkOpen;
        bool debugForce;
        bool expected;
    };
    const Case cases[] = {
        {true, std::nullopt, false, false, false},
        {true, std::nullopt, true, false, true},
        {true, std::nullopt, false, true, true},
        {true, false, true, true, false},
        {true, true, false, false, true},
        // no tables: always off
        {false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tablesLoaded << c.forced.has_value() << c.sdkOpen << c.debugForce);
        MyUIJson::isLoaded = c.tablesLoaded;
        WZManage_Rs::isForecOpen = c.forced;
        WZManage_Rs::hooks.IsFunOpen = [&c] { return c.sdkOpen; };
        WZManage_Rs::debugConfig.isWzForceOpen = c.debugForce;
        EXPECT_EQ(WZManage_Rs::wzIsOpen(), c.expected);
    }
    // With tables loaded and no forced value or debug flag, the missing hook alone decides the
    // last check, and it must count as closed.
    WZManage_Rs::hooks.IsFunOpen = nullptr;
    MyUIJson::isLoaded = true;
    WZManage_Rs::isForecOpen.reset();
    WZManage_Rs::debugConfig.isWzForceOpen = false;
    EXPECT_FALSE(WZManage_Rs::wzIsOpen());  // no SDK facade yet
}

TEST_F(FlowTest, SwitchListenerReportsAPlayerWhoseEconomyTurnedOnOnceAndFollowsTheSwitch) {
    std::function<void(const std::string&)> listener;
    std::string key;
    WZManage_Rs::hooks.AddAbListener = [&](const std::string& k, std::function<void(const std::string&)> l) {
        key = k;
        listener = std::move(l);
    };
    std::vector<std::string> calls;
    WZManage_Rs::hooks.OpenGameTop = [&] { calls.push_back("open top"); };
    WZManage_Rs::hooks.CloseGameTop = [&] { calls.push_back("close top"); };
    WZManage_Rs::hooks.CloseGiftIfOpen = [&] { calls.push_back("close gift"); };
    // The IsFunOpen hook reads this variable at call time, so it is changed together with the
    // listener's argument to keep the two answers in agreement.
    bool sdkOpen = true;
    WZManage_Rs::hooks.IsFunOpen = [&] { return sdkOpen; };
    data().WZIsOpen = false;

    WZManage_Rs::ListenerWzIsOpen();
    ASSERT_EQ(key, "eid");
    listener("1");
    listener("1");
    // The second "1" opens the top bar again but must not report the player again: the first one
    // already turned the saved WZIsOpen on.
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"user_change"});
    EXPECT_EQ(data().arrSelectSkinId, (std::vector<int>{2, 3, 1}));  // default choice by priority
    sdkOpen = false;
    listener("0");
    EXPECT_EQ(calls, (std::vector<std::string>{"open top", "open top", "close gift", "close top"}));
    EXPECT_FALSE(data().WZIsOpen);  // only the first start writes it
}

TEST_F(FlowTest, DefaultGameChoiceTakesTheThreeHighestPrioritiesOrWhatExists) {
    WZManage_Rs::CreatorInitSelect();
    EXPECT_EQ(data().arrSelectSkinId, (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(local_->IsDirty());

    data().arrSelectSkinId = {5};
    WZManage_Rs::CreatorInitSelect();
    EXPECT_EQ(data().arrSelectSkinId, std::vector<int>{5});  // a choice is never replaced

    LoadTables(R"({"SkinExchange": {"4": {"id": 4, "priority": 7}, "9": {"id": 9, "priority": 7}}})");
    // The choice has to be empty here, since CreatorInitSelect leaves even a single chosen game as
    // it is and does not fill it up to three.
    data().arrSelectSkinId.clear();
    const engine::LogCapture log;
    WZManage_Rs::CreatorInitSelect();
    EXPECT_EQ(data().arrSelectSkinId, (std::vector<int>{4, 9}));  // equal priorities keep file order
    EXPECT_TRUE(log.Contains("fewer than three"));
}

TEST_F(FlowTest, WithTheEconomyOffAWonLevelAsksForAnInterstitialAndContinuesAtOnce) {
    engine::PlayerPrefs::SetInt("Level", 5);
    int ads = 0;
    int continued = 0;
    WZManage_Rs::hooks.ShowNoGetBoxAd = [&] { ++ads; };
    WZManage_Rs::hooks.OpenDiamondMore = [](std::function<void()>) { FAIL() << "no economy panels when off"; };
    // The bonus flag is true, yet no panel may open: with the economy off the flag has no effect
    // and the callback runs before OnGameOver returns.
    WZManage_Rs::OnGameOver([&] { ++continued; }, true);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(continued, 1);
    ASSERT_FALSE(WZManage_Rs::SentEvents().empty());
    EXPECT_EQ(WZManage_Rs::SentEvents().front().name, "game_success");
    EXPECT_EQ(WZManage_Rs::SentEvents().front().value1, "5");
}

// The panel chain of a won level with the economy on: diamond panel, top bar box step, bonus chests on every
// third level. Whatever the panels do, the level flow continues exactly once.
struct ChainCase {
    const char* name;
    bool isShowBonus;
    bool topOpen;
    int continuationCalls;  // how often the diamond panel calls its continuation
    int bonusCloses;        // how often the bonus panel calls closeCb
    std::vector<std::string> expectedSteps;
};

// The third level case runs like this: OnGameOver opens the diamond panel, its continuation runs
// the box step, next opens the bonus panel, and closeCb lets the level go on. A closed top bar
// drops only the box step. Each stage may be answered twice, but the second answer must not repeat
// what follows.
TEST_F(FlowTest, WithTheEconomyOnTheLevelContinuesExactlyOnceThroughTheRewardPanels) {
    const ChainCase cases[] = {
        {"plain level", false, true, 1, 0, {"diamond", "box", "continue"}},
        {"third level", true, true, 1, 1, {"diamond", "box", "bonus", "continue"}},
        {"top bar closed", false, false, 1, 0, {"diamond", "continue"}},
        {"bonus without top bar", true, false, 1, 1, {"diamond", "bonus", "continue"}},
        {"diamond panel calls twice", false, true, 2, 0, {"diamond", "box", "continue"}},
        {"bonus closes twice", true, true, 1, 2, {"diamond", "box", "bonus", "continue"}},
    };
    WZManage_Rs::isForecOpen = true;
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> steps;
        WZManage_Rs::hooks.IsGameTopOpen = [&] { return c.topOpen; };
        WZManage_Rs::hooks.BoxProgressAnction = [&](std::function<void()> next) {
            steps.push_back("box");
            next();
        };
        WZManage_Rs::hooks.OpenBonus = [&](std::function<void()> closeCb) {
            steps.push_back("bonus");
            for (int i = 0; i < c.bonusCloses; ++i) closeCb();
        };
        // The panel keeps its continuation instead of calling it, which lets the test look at the
        // steps while the panel is still open.
        std::function<void()> continuation;
        WZManage_Rs::hooks.OpenDiamondMore = [&](std::function<void()> cont) {
            steps.push_back("diamond");
            continuation = std::move(cont);
        };
        const engine::LogCapture log;
        WZManage_Rs::OnGameOver([&] { steps.push_back("continue"); }, c.isShowBonus);
        // Calling an empty std::function throws, so the case stops here if the panel was never
        // opened.
        ASSERT_TRUE(continuation);
        EXPECT_EQ(steps, std::vector<std::string>{"diamond"});  // nothing moves before the panel answers
        for (int i = 0; i < c.continuationCalls; ++i) continuation();
        EXPECT_EQ(steps, c.expectedSteps);
        // True for the last two cases only. The log check works both ways: a repeated answer must
        // be reported, and a normal run must not report one.
        const bool repeated = c.continuationCalls > 1 || c.bonusCloses > 1;
        EXPECT_EQ(log.Contains("called again, ignored"), repeated);
    }
}

// Each missing panel is logged and skipped, and the callback still runs once per OnGameOver. The
// counter is not reset between the two calls, so 2 at the end means one continuation each.
TEST_F(FlowTest, MissingRewardPanelsNeverStallTheLevelFlow) {
    WZManage_Rs::isForecOpen = true;
    int continued = 0;
    const engine::LogCapture log;
    WZManage_Rs::OnGameOver([&] { ++continued; }, true);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(log.Contains("diamond panel is not available"));

    std::function<void()> continuation;
    WZManage_Rs::hooks.OpenDiamondMore = [&](std::function<void()> cont) { continuation = std::move(cont); };
    WZManage_Rs::OnGameOver([&] { ++continued; }, true);
    continuation();
    EXPECT_EQ(continued, 2);
    EXPECT_TRUE(log.Contains("bonus panel is not available"));
}

// OpenDiamondMore stays unset, so this shows that a missing diamond panel skips its own step only
// and the rest of the chain still runs.
TEST_F(FlowTest, WithoutTheDrawPanelAnOpenTopBarStillTakesItsBoxStepBeforeTheLevelGoesOn) {
    WZManage_Rs::isForecOpen = true;
    std::vector<std::string> steps;
    WZManage_Rs::hooks.IsGameTopOpen = [] { return true; };
    WZManage_Rs::hooks.BoxProgressAnction = [&](std::function<void()> next) {
        steps.push_back("box");
        next();
    };
    const engine::LogCapture log;
    WZManage_Rs::OnGameOver([&] { steps.push_back("continue"); }, false);
    EXPECT_EQ(steps, (std::vector<std::string>{"box", "continue"}));
}

TEST_F(FlowTest, LevelStartSendsTheLevelAndRefreshesAnOpenTopBarGiftFirst) {
    engine::PlayerPrefs::SetInt("Level", 12);
    std::vector<std::string> calls;
    WZManage_Rs::hooks.ShowGift = [&] { calls.push_back("gift"); };
    WZManage_Rs::hooks.RefreshProgress = [&] { calls.push_back("progress"); };
    bool topOpen = false;
    WZManage_Rs::hooks.IsGameTopOpen = [&] { return topOpen; };
    WZManage_Rs::OnGameStar();
    EXPECT_TRUE(calls.empty());
    // The hook sees the change because it captures topOpen by reference. Both starts send
    // game_start; only the second one refreshes the gift and then the progress.
    topOpen = true;
    WZManage_Rs::OnGameStar();
    EXPECT_EQ(calls, (std::vector<std::string>{"gift", "progress"}));
    ASSERT_EQ(WZManage_Rs::SentEvents().size(), 2u);
    EXPECT_EQ(WZManage_Rs::SentEvents()[0].name, "game_start");
    EXPECT_EQ(WZManage_Rs::SentEvents()[0].value1, "12");
    EXPECT_FALSE(WZManage_Rs::SentEvents()[0].value2.has_value());
}

// The SDK answer or the debug flag is enough to allow the prompt, but hasFiveStar blocks it even
// on a due level such as 13.
TEST_F(FlowTest, RatingPromptIsDueOnLevelsFourThirteenAndTwentyTwoWhenAllowed) {
    struct Case {
        bool sdkRate;
        bool debugRate;
        bool hasFiveStar;
        int level;
        bool expected;
    };
    const Case cases[] = {
        {true, false, false, 13, true},  {false, true, false, 4, true},  {true, false, false, 22, true},
        {true, false, false, 14, false}, {true, false, true, 13, false}, {false, false, false, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        WZManage_Rs::hooks.IsRateOpen = [&c] { return c.sdkRate; };
        WZManage_Rs::debugConfig.isRateForceOpen = c.debugRate;
        data().hasFiveStar = c.hasFiveStar;
        engine::PlayerPrefs::SetInt("Level", c.level);
        const engine::LogCapture log;
        EXPECT_EQ(WZManage_Rs::GetIsFiveStar(), c.expected);
        // The logged value covers only the SDK answer and the debug flag. Level 14 logs True
        // although no prompt is due.
        EXPECT_TRUE(log.Contains((c.sdkRate || c.debugRate) ? "IsRateOpen: True" : "IsRateOpen: False"));
    }
}

TEST_F(FlowTest, QueuePositionFallsLinearlyThroughEachDayOfTheTable) {
    const double start = engine::Clock::NowOADate();
    struct Step {
        double afterSeconds;
        int expected;
    };
    // The advances add up, so the checks fall at 0, 12, 24, 36 and 48 hours. The first day goes
    // from 8000 to 6400 with 7200 halfway; the second goes from 6400 to 1, where the midpoint
    // 3200.5 is expected as 3201.
    const Step steps[] = {{0, 8000}, {12 * 3600, 7200}, {12 * 3600, 6400}, {12 * 3600, 3201}, {12 * 3600, 1}};
    for (const Step& s : steps) {
        clock_.Advance(s.afterSeconds);
        EXPECT_EQ(WZManage_Rs::GetQueue(start, 0.8f), s.expected);
    }
    ints = {3};
    // A scripted draw of 3 gives 0.4, and the recorded pair shows that the draw was asked for over
    // the range 0 to 5.
    EXPECT_EQ(WZManage_Rs::GetQueueRat(), 0.4f);
    EXPECT_EQ(intCalls.back(), std::make_pair(0, 5));
}

TEST_F(FlowTest, PlacingAnOrderTakesThePriceAndStartsARedOrder) {
    data().hasSendEvent = {"gb02_aduser"};
    data().zuanShi = 20500.0;
    data().diamondBaoLiuCount = 3;
    WZManage_Rs::PlaceOrder(2, false, 120);
    WZManage_Rs::PlaceOrder(2, false, 125);
    WZManage_Rs::PlaceOrder(3, true, 130);
    // The three orders together cost 20000 of the 20500. Orders are filed under their game id, so
    // both orders for game 2 share one list.
    EXPECT_EQ(data().zuanShi, 500.0);
    EXPECT_EQ(data().diamondBaoLiuCount, 0);
    EXPECT_EQ(data().tiXianLevel, 600.0f);
    ASSERT_EQ(data().dicGameOrderData.at(2).size(), 2u);
    const OrderData& first = data().dicGameOrderData.at(2)[0];
    EXPECT_EQ(first.state, OrderEnum::red);
    EXPECT_EQ(first.hasAdCount, 120);
    // Exact equality works because nothing advances the clock after the order is placed.
    EXPECT_EQ(first.startTime, engine::Clock::NowOADate());
    EXPECT_TRUE(data().dicGameOrderData.at(3)[0].isLevel);
    EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"gb08_cash11", "gb10_cash21", "gb12_lvcash"}));
    EXPECT_TRUE(local_->IsDirty());
}

}  // namespace
