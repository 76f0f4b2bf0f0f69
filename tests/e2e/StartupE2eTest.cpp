/*
 * Runs the program headless and judges it from outside, by its exit code, its output and the state
 * dump it leaves. The Harness keeps the player's store between its runs, so tests about restored
 * records or once-only events call Run again on the same object, and their order of runs matters.
 * The remaining tests need one start and check the loading sequence, the economy switch or the
 * refusal of bad input. Exit code 1 stands for a failed script step and 2 for a bad command line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

TEST(Startup, HeadlessRunPrintsADumpWithRecordAndPrefs) {
    Harness h;
    const RunResult r = h.Run({"--frames", "120", "--clock", "2026-12-23T09:00:00"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object()) << r.out;
    EXPECT_EQ(r.dump["frame"], 120);
    EXPECT_TRUE(r.dump["gameData"].is_object());
    EXPECT_TRUE(r.dump["prefs"].is_object());
}

TEST(Startup, RecordIsRestoredAndDailyResetFollowsTheClock) {
    Harness h;
    // This run creates the record; the two later ones find it through the same Harness.
    const RunResult first = h.Run({"--frames", "10", "--clock", "2026-12-23T09:00:00"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const double firstReset = first.dump["gameData"]["isNextStr"];

    // Same day: the stored reset moment is kept, and the record came back from the store.
    const RunResult again = h.Run({"--frames", "10", "--clock", "2026-12-23T21:00:00"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_DOUBLE_EQ(again.dump["gameData"]["isNextStr"].get<double>(), firstReset);
    EXPECT_TRUE(again.dump["prefs"].contains("LocalData"));

    // Next day: a new reset moment.
    const RunResult next = h.Run({"--frames", "10", "--clock", "2026-12-24T08:00:00"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    // Only 23 hours have passed since the first run, so it is the new date that counts, not a full
    // day elapsed. The moment must move on by more than 0.9, not merely differ.
    EXPECT_GT(next.dump["gameData"]["isNextStr"].get<double>(), firstReset + 0.9);
}

TEST(Startup, ScriptStepFailureNamesItsLineAndExitsOne) {
    Harness h;
    const RunResult r = h.Run({}, "frames 2\n# comment\nexpect pref Nothing = 1\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(":3: expected pref Nothing = 1, found no such key"), std::string::npos) << r.err;
}

TEST(Startup, BadCommandLineExitsTwo) {
    Harness h;
    EXPECT_EQ(h.Run({"--frames", "abc"}).exitCode, 2);
    EXPECT_EQ(h.Run({"--proxy", "nonsense"}).exitCode, 2);
    EXPECT_EQ(h.Run({"--clock", "junk"}).exitCode, 2) << "a bad time is a bad command line, not a failed start";
    // Common number parsers accept "nan" as a valid double, so it has to be refused separately
    // from text such as "abc".
    EXPECT_EQ(h.Run({"--seconds", "nan"}).exitCode, 2);
}

TEST(Startup, PauseSavesTheRecordBeforeAnyQuit) {
    Harness h;
    const RunResult r = h.Run({"--clock", "2026-12-23T09:00:00"}, "frames 3\npause\ndump\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first dump (printed by the script, before quit) already holds the saved record.
    EXPECT_NE(r.out.find("\"LocalData\""), std::string::npos);
}

TEST(Startup, LoadingFillsThenAdvertsAreSetUpTheOpeningAdvertAskedAndTheGameEntered) {
    Harness h;
    const RunResult r = h.Run({"--proxy", "default", "--seconds", "20"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dump["loadingBar"], 1);
    // Compared as a whole list, so a missing, additional or reordered step fails the test.
    const std::vector<std::string> expected = {"OnGameInit", "LoadingBarFull", "AdsInit", "ShowOpenAd", "OnGameEnter"};
    EXPECT_EQ(r.dump["sdkSteps"].get<std::vector<std::string>>(), expected);
    // Stops here on an empty list, because the next line reads element 0.
    ASSERT_FALSE(r.dump["adverts"].empty());
    EXPECT_EQ(r.dump["adverts"][0]["request"], "ShowOpenAd");
    EXPECT_TRUE(r.dump["economyOn"].get<bool>()) << "the desktop stand-in's switches allow the economy";
}

TEST(Startup, TheEmptyStandInKeepsTheEconomyOff) {
    Harness h;
    const RunResult r = h.Run({"--proxy", "empty", "--seconds", "20"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(r.dump["economyOn"].get<bool>());
    // Loading must still run to the end when the economy is off.
    EXPECT_EQ(r.dump["loadingBar"], 1);
}

TEST(Startup, ForcedEconomyReportsEachLevelAndSendsOnceOnlyEventsOnce) {
    Harness h;
    const std::string flags = h.Path("force.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    const RunResult first = h.Run({"--debug-config", flags, "--autoplay", "3"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(first.dump["economyOn"].get<bool>());
    // Each event becomes "name:value1", with "-" where it has no value1; a game_start with value
    // "0" reads "game_start:0". The search below asks for presence, not for order or number.
    std::vector<std::string> names;
    for (const auto& e : first.dump["analytics"]["events"])
        names.push_back(e["name"].get<std::string>() + ":" + e.value("value1", std::string("-")));
    for (const char* expected : {"gb01_alluser:-", "game_start:0", "game_success:0", "game_start:1", "game_success:2"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    // Uses the record of the first run, in which gb01_alluser was already sent.
    const RunResult again = h.Run({"--debug-config", flags, "--seconds", "20"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    for (const auto& e : again.dump["analytics"]["events"])
        EXPECT_NE(e["name"], "gb01_alluser") << "sent once per record";
}

}  // namespace
