/*
 * Checks how the manager changes the GameData it is given. Its constructor compares the stored day
 * with the engine clock and may reset counts, Tick moves the cooldown and the order times, and
 * SetIsPlayAnction keeps a nesting counter. Each test installs a fake clock and fills the record
 * before it builds the manager, because the day check has already run when the constructor
 * returns. Results are then read from the record itself or from the manager's getters.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/GameManagerZL_Rs.h"
#include "engine/Clock.h"

namespace {

// Installs the member clock by pointer and uninstalls it on destruction. Declare it before the
// manager, so that the manager is built and destroyed while the clock is still in place.
struct ClockScope {
    engine::FakeClock clock;
    explicit ClockScope(const char* iso) {
        clock.SetIso(iso);
        engine::Clock::Set(&clock);
    }
    ~ClockScope() { engine::Clock::Set(nullptr); }
};

// The parse result is dereferenced without a check, so pass only well-formed ISO text.
double Oa(const char* iso) {
    return engine::ToOADate(*engine::ParseIso(iso));
}

// Year, month and day are compared separately, and one greater part is enough. 2025-01-01 to
// 2024-02-05 counts as new because month 2 exceeds 1, although the year went back; 2026-03-20 to
// 2026-03-19 has no greater part and leaves the stamp alone.
TEST(GameManagerZL_Rs, DailyResetDetectsANewDayByItsIndependentTests) {
    struct Case {
        const char* last;  // nullptr: fresh record
        const char* now;
        bool newDay;
    };
    const Case cases[] = {
        {nullptr, "2026-12-23T09:00:00", true},                 // fresh install always resets
        {"2026-12-23T08:00:00", "2026-12-23T23:59:00", false},  // same calendar day
        {"2026-01-31T22:00:00", "2026-02-01T01:00:00", true},   // month greater
        {"2025-01-01T10:00:00", "2024-02-05T10:00:00", true},   // earlier year but later month
        {"2026-12-31T10:00:00", "2027-01-01T10:00:00", true},   // year greater
        {"2026-03-20T10:00:00", "2026-03-19T10:00:00", false},  // clock moved back a day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last ? c.last : "fresh") + " -> " + c.now);
        ClockScope clock(c.now);
        GameData data;
        if (c.last != nullptr) data.isNextStr = Oa(c.last);
        const double before = data.isNextStr;
        GameManagerZL_Rs manager(data);
        EXPECT_EQ(data.isNextStr != before, c.newDay);
        if (c.newDay) {
            EXPECT_DOUBLE_EQ(data.isNextStr, Oa(c.now));
        }
    }
}

TEST(GameManagerZL_Rs, NewDayClearsAdvertCountsOfWaitingOrdersAndSkinsOnly) {
    ClockScope clock("2026-12-24T09:00:00");
    GameData data;
    data.isNextStr = Oa("2026-12-23T09:00:00");
    OrderData red, yellow, green;
    red.state = OrderEnum::red;
    red.hasAdCount = 5;
    yellow.state = OrderEnum::yellow;
    yellow.hasAdCount = 7;
    green.state = OrderEnum::green;
    green.hasAdCount = 9;
    data.dicGameOrderData[1] = {red, yellow};
    data.dicGameOrderData[3] = {green};
    data.dicSkinCount["Skin A"].hasAdCount = 4;
    GameManagerZL_Rs manager(data);
    EXPECT_EQ(data.dicGameOrderData[1][0].hasAdCount, 5);
    EXPECT_EQ(data.dicGameOrderData[1][1].hasAdCount, 0);
    EXPECT_EQ(data.dicGameOrderData[3][0].hasAdCount, 9);
    EXPECT_EQ(data.dicSkinCount["Skin A"].hasAdCount, 0);
}

TEST(GameManagerZL_Rs, AnimationCounterNestsAndNeverGoesNegative) {
    ClockScope clock("2026-12-23T09:00:00");
    GameData data;
    GameManagerZL_Rs m(data);
    m.SetIsPlayAnction(true);
    // One true followed by three false calls would leave a plain counter at -2, and the next true
    // would then still read as not playing. The floor at zero makes that call give 1.
    for (int i = 0; i < 3; ++i) m.SetIsPlayAnction(false);
    EXPECT_FALSE(m.isPlayAnction());
    m.SetIsPlayAnction(true);
    EXPECT_TRUE(m.isPlayAnction());
    {
        // The guard raises the count from 1 to 2 and its destructor takes that one step back, so
        // the outer animation stays counted.
        PlayAnctionGuard guard(m);
        EXPECT_EQ(m.PlayAnctionCount(), 2);
    }
    EXPECT_EQ(m.PlayAnctionCount(), 1);
}

TEST(GameManagerZL_Rs, CooldownCanOnlyBeLengthenedAndCountsDownToJustBelowZero) {
    ClockScope clock("2026-12-23T09:00:00");
    GameData data;
    GameManagerZL_Rs m(data);
    m.SetInterval(2.0f);
    m.SetInterval(0.5f);
    EXPECT_FLOAT_EQ(m.interval(), 2.0f);
    // 300 frames of 1/60 s are 5 s, well past the 2 s cooldown; a countdown that never stopped
    // would end near -3.
    for (int i = 0; i < 300; ++i) m.Tick(1.0f / 60.0f);
    EXPECT_LT(m.interval(), 0.0f);
    // One step is about 0.0167, so the first value below zero cannot lie under -0.02.
    EXPECT_GT(m.interval(), -0.02f);  // stops once below 0
    m.SetInterval(0.5f);
    EXPECT_FLOAT_EQ(m.interval(), 0.5f);
}

TEST(GameManagerZL_Rs, FrameStepAddsPlayTimeToEveryOrderWhateverItsState) {
    ClockScope clock("2026-12-23T09:00:00");
    GameData data;
    OrderData a, b;
    b.state = OrderEnum::gray;
    data.dicGameOrderData[2] = {a, b};
    GameManagerZL_Rs m(data);
    m.Tick(0.25f);
    m.Tick(0.25f);
    EXPECT_FLOAT_EQ(data.dicGameOrderData[2][0].hasTime, 0.5f);
    EXPECT_FLOAT_EQ(data.dicGameOrderData[2][1].hasTime, 0.5f);
}

}  // namespace
