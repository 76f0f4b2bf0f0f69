/*
 * Runs the real program to check the daily maze from its card to its streak. Short one-frame runs
 * read a date's id and par from the state dump, and those pars then shape the script of one long
 * run that wins two days in a row. The pars have to be known first, because the whole script is
 * built before that run starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"

namespace {

const std::string kDaily = "GameScene(Clone)/UIRoot/MiddleRoot/UIDaily_Rs/content/";
const std::string kCalendar = "GameScene(Clone)/UIRoot/MainRoot/GameScene/topNode/btnDaily";

// The daily of the run's date as a fresh process sees it: par and id, from the state dump.
nlohmann::json DailyOf(const std::string& clock) {
    // A new harness per call keeps runs from sharing a data folder, so equal results can come only
    // from the date. Without a dump the result is a null json, which the caller's is_object check
    // catches.
    Harness h;
    const RunResult r = h.Run({"--proxy", "empty", "--clock", clock, "--frames", "1"});
    return r.dump.is_object() ? r.dump["daily"] : nlohmann::json();
}

// Opens the card with the calendar button, plays with Enter, and wins by following the hints.
std::string WinTheDaily(int par) {
    std::string script = "tap " + kCalendar + "\nwait 1.5\nexpect panel UIDaily_Rs focused\nkey enter\nwait 3\n" +
                         "expect data daily.playing = true\nexpect data par.par = " + std::to_string(par) + "\n";
    // One hinted swipe per par step: with par 4 the maze must be fully coloured after exactly four
    // swipes, so this also checks that the hints reach par.
    for (int i = 0; i < par; ++i) script += "hint\nswipe hint\nframes 70\n";
    return script + "expect data maze.uncoloured = 0\nwait 4\nexpect panel UIDaily_Rs open\n";
}

TEST(DailyE2e, TheSameDateGivesTheSameDailyInTwoProcesses) {
    const nlohmann::json first = DailyOf("2027-01-04T09:00:00");
    // Same date at a different time of day: only the date may decide the daily.
    const nlohmann::json second = DailyOf("2027-01-04T23:59:00");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["date"], "2027-01-04");
    EXPECT_EQ(first["id"], second["id"]);
    EXPECT_EQ(first["par"], second["par"]);
    EXPECT_NE(DailyOf("2027-01-05T09:00:00")["id"], first["id"]);
}

TEST(DailyE2e, WinningTodaysAndTomorrowsDailyMakesAStreakAndLeavesLevelAndBalancesAlone) {
    const int today = DailyOf("2027-01-04T09:00:00")["par"].get<int>();
    const int tomorrow = DailyOf("2027-01-05T09:00:00")["par"].get<int>();
    Harness h;
    // The clock step moves the run to 2027-01-05, so the second win must use tomorrow's par and
    // extends the streak from 1 to 2.
    const std::string script =
        PassFirstEntry() + "expect data level = 0\n" + WinTheDaily(today) +
        "expect data daily.won = true\nexpect data daily.streak = 1\nexpect data daily.best = " +
        std::to_string(today) + "\nexpect data levelFlow.gameOvers = 0\n" + "tap " + kDaily +
        "btnShare\nwait 0.5\n"
        "expect data daily.copied = Tintmaze daily 2027-01-04 · " +
        std::to_string(today) + " swipes · par " + std::to_string(today) +
        " · crown · streak 1\n"
        "tap " +
        kDaily + "btnClose\nwait 3\nexpect data daily.playing = false\nexpect data maze.level = 0\n" +
        "expect data par.par = 3\nclock +1d\n" + WinTheDaily(tomorrow) +
        "expect data daily.streak = 2\nexpect data daily.bestStreak = 2\n" + "tap " + kDaily +
        "btnLevels\nwait 3\nexpect data daily.playing = false\n"
        // Back on the regular first level, whose best the daily wins did not touch, and the ball moves again.
        "expect data par.best = null\nexpect data maze.level = 0\nswipe up\nframes 30\nexpect data maze.ball.y = 8\n"
        "quit\n";
    const RunResult r = h.Run({"--clock", "2027-01-04T09:00:00"}, script);
    // Prints at most the last 3000 characters: output of 5000 starts at offset 2000.
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0) << r.err;
    EXPECT_EQ(r.dump["gameData"]["zuanShi"].get<double>(), 0.0);
    EXPECT_EQ(r.dump["gameData"]["jinBi"].get<double>(), 0.0);
    EXPECT_EQ(r.dump["prefs"]["DailyStreak"], "2");
    EXPECT_EQ(r.dump["level"], 0) << "a daily win does not advance the level";
}

}  // namespace
