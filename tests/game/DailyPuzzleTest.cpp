/*
 * Checks the daily puzzle from two sides: turning a date into a level, and keeping the player's
 * results and streak by date. Level tests compare ids, replay the stored solution and test the
 * date arithmetic. Record tests go through RecordWin and Load, and one writes stored values
 * directly to see how unusable ones are read. Dates are passed in as text, so no result here
 * depends on the real clock.
 */
#include "game/DailyPuzzle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "game/DailyRecord.h"
#include "game/LevelGenerator.h"

namespace {

// Every player's daily hangs on these sequences: a change to them is a change to everyone's puzzle.
TEST(DailyPuzzle, TheSeedSequenceAndADatesLevelStayWhatTheyWere) {
    SplitMix64 mix(0);
    EXPECT_EQ(mix(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(mix(), 0x6E789E6AA1B965F4ULL);
    // The fixed id guards the whole path from date to level: a change in any step that alters the
    // id shows up here, even if the generator still gives good levels.
    EXPECT_EQ(DailyPuzzle::ForDate("2027-01-04").id, "p30gnh5u");
}

TEST(DailyPuzzle, EveryRealDateGivesAProvedLevelByTheRulesAndOtherTextsNone) {
    struct Case {
        const char* date;
        bool valid;
    };
    // Century years are leap years only when divisible by 400, so 2000-02-29 exists and 1900-02-29
    // does not. Text must match the padded form exactly: a one-digit month or a trailing time is
    // refused.
    const Case cases[] = {
        {"2026-12-31", true}, {"2027-01-01", true},  {"2028-02-29", true},     {"2000-02-29", true},
        {"9999-12-31", true}, {"2027-02-29", false}, {"1900-02-29", false},    {"2027-13-01", false},
        {"2027-1-04", false}, {"", false},           {"2027-01-04T00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const DailyLevel daily = DailyPuzzle::ForDate(c.date);
        // Stops the test on a mismatch, so the grid and solution checks below run only for a valid
        // level.
        ASSERT_EQ(daily.IsValid(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(daily.date, c.date);
        EXPECT_EQ(daily.grid.Width(), 10);
        EXPECT_EQ(daily.grid.Height(), 15);
        EXPECT_GE(daily.grid.FloorCount(), LevelGenerator::kDailyMinFloor);
        EXPECT_GE(daily.shortest.par, LevelGenerator::kDailyMinPar);
        EXPECT_EQ(static_cast<int>(daily.shortest.moves.size()), daily.shortest.par);
        EXPECT_TRUE(maze::LevelSolver::PaintsEveryCell(daily.grid, daily.shortest.moves));
        EXPECT_EQ(DailyPuzzle::ForDate(c.date).id, daily.id) << "the same date, the same level";
    }
}

TEST(DailyPuzzle, AMonthOfDatesAcrossAYearEndGivesNoLevelTwice) {
    std::set<std::string> ids;
    for (int day = 0; day < 40; ++day) {
        // Day 0 is the start date itself and day 39 is 2027-01-18, so the run crosses the year
        // end.
        const std::string date = DailyPuzzle::Shift("2026-12-10", day);
        // insert reports false in `second` when the id is already in the set, which is how a
        // repeated level is caught.
        EXPECT_TRUE(ids.insert(DailyPuzzle::ForDate(date).id).second) << date;
    }
}

TEST(DailyPuzzle, CalendarArithmeticCrossesMonthsYearsAndLeapDays) {
    struct Case {
        const char* from;
        long days;
        const char* expected;
    };
    // 2100 is not a leap year, so the day after 28 February is 1 March. A start date that does not
    // exist gives an empty text instead of rolling over to a nearby day.
    const Case cases[] = {
        {"2026-12-31", 1, "2027-01-01"}, {"2027-01-01", -1, "2026-12-31"}, {"2028-02-28", 1, "2028-02-29"},
        {"2027-02-28", 1, "2027-03-01"}, {"2100-02-28", 1, "2100-03-01"},  {"1970-01-01", 0, "1970-01-01"},
        {"2027-02-30", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(DailyPuzzle::Shift(c.from, c.days), c.expected);
    }
}

class DailyRecordTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(DailyRecordTest, AStreakGrowsDayByDayAndNeverFromAMovedClock) {
    struct Step {
        const char* name;
        const char* date;
        int swipes;  // 0: only look at the standing that day
        int streak;
        int bestStreak;
        std::optional<int> best;
    };
    // The steps share one stored record, so their order is part of the test. After the win on the
    // 7th, wins dated the 6th and the 4th must not move the last won day back; if they did, the
    // 8th would start again at 1 instead of reaching 2.
    const Step steps[] = {
        {"first win", "2027-01-04", 12, 1, 1, 12},
        {"again the same day, better: counts once", "2027-01-04", 10, 1, 1, 10},
        {"again the same day, worse", "2027-01-04", 14, 1, 1, 10},
        {"the next day", "2027-01-05", 11, 2, 2, 11},
        {"the day after, not played yet: still alive", "2027-01-06", 0, 2, 2, std::nullopt},
        {"a day missed: the streak is gone", "2027-01-07", 0, 0, 2, std::nullopt},
        {"a win after the gap starts again", "2027-01-07", 13, 1, 2, 13},
        {"clock set back to a missed day: no streak, no best", "2027-01-06", 9, 0, 2, std::nullopt},
        {"clock set back to a won day: nothing changes", "2027-01-04", 8, 0, 2, 10},
        {"and forward again", "2027-01-08", 12, 2, 2, 12},
        {"a third day makes the best streak", "2027-01-09", 12, 3, 3, 12},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Zero swipes only loads the standing, so looking at a day must not count as winning it.
        const DailyStanding got =
            s.swipes > 0 ? DailyRecord::RecordWin(s.date, s.swipes, 8) : DailyRecord::Load(s.date);
        EXPECT_EQ(got.streak, s.streak);
        EXPECT_EQ(got.bestStreak, s.bestStreak);
        EXPECT_EQ(got.best, s.best);
        EXPECT_EQ(got.won, s.best.has_value());
    }
}

TEST_F(DailyRecordTest, StoredValuesThatCannotBeAResultReadAsNone) {
    // Written straight to the stored keys, past RecordWin: a negative swipe count, a negative
    // streak and a last won day that is not a date.
    engine::PlayerPrefs::SetInt("DailyBest_2027-01-04", -3);
    engine::PlayerPrefs::SetInt("DailyStreak", -1);
    engine::PlayerPrefs::SetString("DailyLastWon", "yesterday");
    const DailyStanding s = DailyRecord::Load("2027-01-04");
    EXPECT_FALSE(s.best);
    EXPECT_EQ(s.streak, 0);
    // The win starts a fresh streak at 1 and does not build on the stored -1.
    EXPECT_EQ(DailyRecord::RecordWin("2027-01-04", 9, 8).streak, 1);
}

}  // namespace
