// The state rules of a redeem order over a moved clock and advert counts, the queue at the edges of its table,
// and the play timer that yellow orders wait on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/GameData.h"
#include "core/GameManagerZL_Rs.h"
#include "core/OrderData.h"
#include "engine/Debug.h"

namespace {

// Builds orders in a given state without going through a purchase. SetUp has already set the fake
// clock, so `Red` can stamp its start time from it.
class OrderRules : public EconomyFixture {
protected:
    // A red order placed now with the advert layer at `adCount`.
    static OrderData Red(int adCount) {
        OrderData o;
        // While an order is red this field holds the advert count at placing, its baseline, not
        // the adverts watched since.
        o.hasAdCount = adCount;
        o.startTime = engine::Clock::NowOADate();
        return o;
    }
    // `hasTime` is play time in seconds. In this state `hasAdCount` counts speed-ups, and the time
    // they gave must already be included in `hasTime`.
    static OrderData Yellow(double hasTime, int speedUps) {
        OrderData o;
        o.state = OrderEnum::yellow;
        o.hasTime = hasTime;
        o.hasAdCount = speedUps;
        return o;
    }
};

// Lets a failed comparison print state names instead of numbers; a value outside the four gives
// "?".
const char* Name(OrderEnum s) {
    switch (s) {
        case OrderEnum::red:
            return "red";
        case OrderEnum::yellow:
            return "yellow";
        case OrderEnum::green:
            return "green";
        case OrderEnum::gray:
            return "gray";
    }
    return "?";
}

// For red orders the advert rule comes before the expiry: with baseline 120, a count of 170 gives
// 50 and turns the order yellow even after 25 hours, while 169 gives 49 and it turns gray. Yellow
// orders look at play time alone: 80000 + 2 x 3600 = 87200 s passes 86400, but 86399 s stays
// yellow although five days of wall clock went by.
TEST_F(OrderRules, StatesMoveOnAdvertsWallClockAndPlayTime) {
    struct Case {
        const char* name;
        OrderData order;
        // May be negative, which sets the clock back.
        double clockMove;  // seconds between placing and the refresh
        int adCountNow;
        OrderEnum expected;
        int shownAdverts;  // red: adverts counted at the refresh (before the rules), else -1
    };
    const Case cases[] = {
        {"placed at 120 adverts reads 0", Red(120), 60, 120, OrderEnum::red, 0},
        {"30 adverts later", Red(120), 3600, 150, OrderEnum::red, 30},
        {"50 adverts activate it", Red(120), 3600, 170, OrderEnum::yellow, 50},
        {"49 adverts after 25 hours expire it", Red(120), 25 * 3600, 169, OrderEnum::gray, 49},
        {"50 adverts win even after 25 hours", Red(120), 25 * 3600, 170, OrderEnum::yellow, 50},
        {"24 hours to the second expire it", Red(0), 86400, 0, OrderEnum::gray, 0},
        {"a clock set back a day never expires it", Red(0), -86400 * 2, 0, OrderEnum::red, 0},
        {"a count restarted below the baseline reads 0", Red(120), 60, 7, OrderEnum::red, 0},
        {"yellow 80000 s plus two speed-ups", Yellow(80000.0 + 2 * 3600.0, 2), 0, 0, OrderEnum::green, -1},
        {"yellow one second short", Yellow(86399.0, 0), 5 * 86400, 0, OrderEnum::yellow, -1},
        {"yellow exactly 24 h of play", Yellow(86400.0, 0), 0, 0, OrderEnum::green, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // The orders in the table were stamped at this moment, and the case before has moved the
        // clock, so it is put back before each move.
        clock_.SetIso("2026-12-23T09:00:00");
        OrderData order = c.order;
        clock_.Advance(c.clockMove);
        // Read before the refresh, because a state change clears the count. The call can also
        // lower the baseline: for the count restarted at 7 it moves from 120 to 7, and the refresh
        // then works on that.
        if (c.shownAdverts >= 0) {
            EXPECT_EQ(WZManage_Rs::GetRedAdCount(order, c.adCountNow), c.shownAdverts);
            EXPECT_GE(order.hasAdCount, 0);
        }
        WZManage_Rs::RefreshOrderState(order, c.adCountNow);
        EXPECT_STREQ(Name(order.state), Name(c.expected));
        // `c.order` is the untouched copy, so this tells whether the refresh changed the state.
        if (order.state != c.order.state) {
            // Every change starts the next state from a clean count and timer.
            EXPECT_EQ(order.hasAdCount, 0);
            EXPECT_EQ(order.hasTime, 0.0);
            // Gray has no timer left to run, so its start is 0; yellow and green start from the
            // present moment.
            EXPECT_EQ(order.startTime, order.state == OrderEnum::gray ? 0.0 : engine::Clock::NowOADate());
        }
    }
}

// A count of 5 under the baseline 120 reads as 0 and makes 5 the new baseline. At 55 the order has
// 55 - 5 = 50 adverts, enough for yellow; with the old baseline it would still read 0.
TEST_F(OrderRules, ARestartedAdvertCountMovesTheBaselineDownOnce) {
    engine::LogCapture log;
    OrderData order = Red(120);
    EXPECT_EQ(WZManage_Rs::GetRedAdCount(order, 5), 0);
    EXPECT_EQ(order.hasAdCount, 5);
    EXPECT_TRUE(log.Contains("below an order's baseline"));
    // Adverts watched after the restart count from the new baseline.
    EXPECT_EQ(WZManage_Rs::GetRedAdCount(order, 55), 50);
    WZManage_Rs::RefreshOrderState(order, 55);
    EXPECT_EQ(order.state, OrderEnum::yellow);
}

TEST_F(OrderRules, TurningGreenDrawsTheQueueFactorAndEachStateSendsItsEventOnce) {
    // Listed as already sent, so the exact list at the end holds only the order events.
    data().hasSendEvent = {"gb02_aduser"};
    ints = {1};  // the factor 0.8
    OrderData red = Red(0);
    OrderData yellow = Yellow(90000.0, 0);
    // The second pass finds the states already settled and must not send any event again.
    for (int i = 0; i < 2; ++i) {
        WZManage_Rs::RefreshOrderState(red, 0);
        WZManage_Rs::RefreshOrderState(yellow, 0);
    }
    EXPECT_EQ(yellow.state, OrderEnum::green);
    EXPECT_FLOAT_EQ(yellow.queueRat, 0.8f);
    // The clock has not moved since the order turned green, so this is the table's day 0 value
    // times the factor: 10000 x 0.8 = 8000.
    EXPECT_EQ(WZManage_Rs::GetQueue(yellow.startTime, yellow.queueRat), 8000);
    EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"gb08_cash12", "gb08_cash13", "gb08_cash14"}));
}

// Covers the table's edges at factor 0.8. With no row for day 1 the queue runs from 8000 towards
// 1, and half way is 4000.5, expected as 4001. Before the start it stays at 8000, past the last
// row it rests at 1, and a negative row gives 0.
TEST_F(OrderRules, QueueNeverRisesAboveItsStartOrGoesNegative) {
    // Taken once, before any case moves the clock, so every case measures from the same start.
    const double start = engine::Clock::NowOADate();
    struct Case {
        const char* name;
        const char* tables;
        double clockMove;
        int expected;
    };
    const Case cases[] = {
        {"no day 1: half way to 1 after 12 hours", R"({"queue": {"0": {"day": 0, "queue1": 10000}}})", 12 * 3600, 4001},
        {"clock set back before the start", kEconomyTables, -3 * 3600, 8000},
        {"past the table", kEconomyTables, 40 * 86400, 1},
        {"broken negative table", R"({"queue": {"0": {"day": 0, "queue1": -500}}})", 3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTables(c.tables);
        clock_.SetIso("2026-12-23T09:00:00");
        clock_.Advance(c.clockMove);
        EXPECT_EQ(WZManage_Rs::GetQueue(start, 0.8f), c.expected);
    }
}

// The moves add up: one day after the order, back to its start, three days before it, then two
// days after it. The two steps back would give a higher position from the clock alone, so
// `ShowQueue` must repeat the lowest one shown, which it keeps in `queueLow`.
TEST_F(OrderRules, AShownQueuePositionNeverRisesWhenTheClockIsSetBack) {
    LoadTables(kEconomyTables);
    clock_.SetIso("2026-12-23T09:00:00");
    OrderData green;
    green.state = OrderEnum::green;
    green.startTime = engine::Clock::NowOADate();
    green.queueRat = 0.8f;
    const int first = WZManage_Rs::ShowQueue(green);
    EXPECT_EQ(first, 8000);
    struct Step {
        const char* name;
        double clockMove;  // seconds, from the previous step
        bool falls;        // lower than the step before; else the same
    };
    const Step steps[] = {
        {"a day later", 86400, true},
        {"set back the day", -86400, false},
        {"set back before the order", -3 * 86400, false},
        {"two days on from there", 5 * 86400, true},
    };
    int shown = first;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        clock_.Advance(st.clockMove);
        const int now = WZManage_Rs::ShowQueue(green);
        if (st.falls) {
            EXPECT_LT(now, shown);
        } else {
            EXPECT_EQ(now, shown);
        }
        EXPECT_GE(now, 0);
        // Each step is compared with the one before, not with the first position.
        shown = now;
    }
    EXPECT_EQ(green.queueLow, shown) << "kept with the order, so a restart shows it too";
}

// 24000 frames of 1/60 s add 400 s to 86000. In a float each step would round to 2/128 s, giving
// only 375 s and leaving the order 25 s short of its day; the sum has to be kept in a double.
TEST_F(OrderRules, PlayTimeSumsEveryFrameWithoutDriftingNearADay) {
    GameManagerZL_Rs manager(data());
    data().dicGameOrderData[1] = {Yellow(86000.0, 0)};
    // 400 s of 1/60-s frames: a float timer near 86400 rounds each step to a multiple of 1/128 s.
    for (int i = 0; i < 400 * 60; ++i) manager.Tick(1.0f / 60.0f);
    EXPECT_NEAR(data().dicGameOrderData[1][0].hasTime, 86400.0, 0.01);
}

}  // namespace
