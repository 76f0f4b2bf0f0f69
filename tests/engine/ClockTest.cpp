/*
 * Checks conversions between LocalDateTime, OLE day numbers and ISO text, and then the clocks that
 * hand out such times. ToOADate and FromOADate are tested as inverses of each other, on both sides
 * of the zero day. FakeClock is set from text or fields, moved on by seconds, and installed
 * through Clock::Set. That installed pointer is shared by the process, so the test using it puts
 * null back.
 */
#include "engine/Clock.h"
#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::LocalDateTime;

TEST(OADate, ConvertsLocalMomentsToDaysSince1899December30) {
    struct Case {
        LocalDateTime t;
        double oa;
    };
    // The fraction is the time of day: 09:00 is 9/24, hence 46379.375. It keeps that meaning below
    // zero, so -1.25 is 06:00 on 29 December, not 18:00 on the 28th.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1899, 12, 30, 18, 0, 0, 0}, 0.75},
        {{1899, 12, 31, 0, 0, 0, 0}, 1.0},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
        {{2026, 12, 23, 9, 0, 0, 0}, 46379.375},
        {{2024, 2, 29, 12, 0, 0, 0}, 45351.5},
        // Before the zero day the whole part counts back and the fraction is still the time of day.
        {{1899, 12, 29, 0, 0, 0, 0}, -1.0},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25},
        {{1899, 12, 28, 12, 0, 0, 0}, -2.5},
        {{1800, 1, 1, 0, 0, 0, 0}, -36522.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::FormatIso(c.t));
        EXPECT_DOUBLE_EQ(engine::ToOADate(c.t), c.oa);
        EXPECT_EQ(engine::FromOADate(c.oa), c.t);
    }
}

TEST(OADate, KeepsMillisecondsThroughARoundTrip) {
    // One millisecond is about 1.16e-8 of a day, which a double holds only approximately. Reading
    // back must round to the nearest millisecond; cutting off could turn 999 into 998.
    const LocalDateTime cases[] = {
        {2026, 12, 23, 23, 59, 59, 999},
        {2026, 1, 1, 0, 0, 0, 1},
        {1899, 12, 29, 23, 59, 59, 999},
        {1601, 3, 1, 7, 30, 15, 250},
    };
    for (const LocalDateTime& t : cases) {
        SCOPED_TRACE(engine::FormatIso(t));
        EXPECT_EQ(engine::FromOADate(engine::ToOADate(t)), t);
    }
}

TEST(OADate, ReadsANegativeFractionAsTheSameTimeOfDay) {
    // -0.5 and 0.5 name the same moment: noon of the zero day.
    EXPECT_EQ(engine::FromOADate(-0.5), (LocalDateTime{1899, 12, 30, 12, 0, 0, 0}));
    EXPECT_EQ(engine::FromOADate(0.5), (LocalDateTime{1899, 12, 30, 12, 0, 0, 0}));
}

TEST(OADate, AValueOutsideTheCalendarReadsAsTheZeroDayAndIsLogged) {
    // Besides the values that are not finite, -1e9 lies millions of years back and 3e6 lies past
    // the end of year 9999, which is near day 2958465.
    const double cases[] = {NAN, INFINITY, -1e9, 3e6};
    for (const double oa : cases) {
        SCOPED_TRACE(oa);
        engine::LogCapture log;
        EXPECT_EQ(engine::FromOADate(oa), LocalDateTime{});
        EXPECT_TRUE(log.Contains("CLOCK: OLE date"));
    }
}

TEST(IsoText, ParsesTheCommandLineFormAndRejectsMalformedText) {
    struct Case {
        const char* text;
        bool ok;
        LocalDateTime t;
    };
    // Fraction digits count from the left, so ".5" is 500 ms, and a fourth digit is refused. 29
    // February is accepted for 2024 but not for 2025, hour 24 is out of range, and neither a bare
    // date nor a zone suffix is accepted.
    const Case cases[] = {
        {"2026-12-23T09:00:00", true, {2026, 12, 23, 9, 0, 0, 0}},
        {"2026-12-23 09:00:00", true, {2026, 12, 23, 9, 0, 0, 0}},
        {"2026-12-23T09:00:00.5", true, {2026, 12, 23, 9, 0, 0, 500}},
        {"2024-02-29T23:59:59.999", true, {2024, 2, 29, 23, 59, 59, 999}},
        {"2025-02-29T00:00:00", false, {}},
        {"2026-13-01T00:00:00", false, {}},
        {"2026-12-23T24:00:00", false, {}},
        {"2026-12-23", false, {}},
        {"2026-12-23T09:00:00Z", false, {}},
        {"2026-12-23T09:00:00.1234", false, {}},
        {"20x6-12-23T09:00:00", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LocalDateTime> t = engine::ParseIso(c.text);
        // An assertion that ends the test here, so the optional is not dereferenced when parsing
        // failed unexpectedly.
        ASSERT_EQ(t.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*t, c.t);
        }
    }
    EXPECT_EQ(engine::FormatIso({2026, 12, 23, 9, 0, 0, 0}), "2026-12-23T09:00:00");
    // Milliseconds are padded to three digits, since ".40" would read back as 400. When they are
    // zero the fraction is left out.
    EXPECT_EQ(engine::FormatIso({2026, 12, 23, 9, 0, 0, 40}), "2026-12-23T09:00:00.040");
}

TEST(FakeClock, AdvancesByFrameStepsWithoutDrift) {
    engine::FakeClock clock;
    ASSERT_TRUE(clock.SetIso("2026-12-31T23:59:59"));
    // A step is 16.67 ms. Cutting each one to 16 would reach only 960 ms after 60 steps, and
    // rounding to 17 would give 1020, so the remainder has to be carried to land exactly on
    // midnight.
    for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2027, 1, 1, 0, 0, 0, 0}));
    clock.Advance(25 * 3600.0);
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2027, 1, 2, 1, 0, 0, 0}));
    EXPECT_EQ(clock.NowUnixMs(), engine::ToLocalEpochMs(clock.NowLocal()));
}

TEST(FakeClock, KeepsItsTimeWhenGivenMalformedText) {
    engine::FakeClock clock({2026, 12, 23, 9, 0, 0, 0});
    engine::LogCapture log;
    EXPECT_FALSE(clock.SetIso("tomorrow"));
    EXPECT_TRUE(log.Contains("CLOCK: 'tomorrow'"));
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2026, 12, 23, 9, 0, 0, 0}));
}

TEST(Clock, ReadsTheInstalledClockAndFallsBackToTheSystemOne) {
    engine::FakeClock fake({2026, 12, 23, 9, 0, 0, 0});
    engine::Clock::Set(&fake);
    EXPECT_DOUBLE_EQ(engine::Clock::NowOADate(), 46379.375);
    // The fake is a local object, so it must be uninstalled before the test returns, or the clock
    // would keep a dangling pointer.
    engine::Clock::Set(nullptr);
    EXPECT_GT(engine::Clock::NowLocal().year, 2000);
}

}  // namespace
