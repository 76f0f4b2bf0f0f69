// The whole game, headless, reporting to the reference service: a minute of play is a minute in its books,
// however the answers happen to be timed against the end of the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StatsdProcess.h"

namespace {

std::string GameCommand(const std::filesystem::path& data, int port, int seconds) {
    return std::string("'") + TINTMAZE_BINARY + "' --headless --quiet --assets '" + TINTMAZE_ASSETS + "' --data-dir '" +
           data.string() + "' --stats-url http://127.0.0.1:" + std::to_string(port) + "/wz/ --seconds " +
           std::to_string(seconds) + " > /dev/null 2>&1";
}

TEST(GameReportsPlayTime, TenRunsOfSixtyOneSecondsEachLeaveSixtySeconds) {
    TempDir dir;
    // Answers take 100 ms, longer than the headless run needs for its last game second: the run ends with
    // the report of the last beat open.
    StatsdProcess statsd(dir.Path() / "stats.db", {"--delay-ms", "100"});
    ASSERT_TRUE(statsd.Started()) << statsd.FirstLine();
    // Each run has its own data folder and so its own device id: ten players on one service, at once.
    constexpr int kRuns = 10;
    std::vector<std::future<int>> runs;
    for (int i = 0; i < kRuns; ++i) {
        const std::string cmd = GameCommand(dir.Path() / ("data" + std::to_string(i)), statsd.Port(), 61);
        runs.push_back(std::async(std::launch::async, [cmd] { return std::system(cmd.c_str()); }));
    }
    for (auto& run : runs) ASSERT_EQ(run.get(), 0);

    // One line "ID SECONDS" per player: reports of 0 and four beats of 15 seconds; the last second waits in
    // the player's record for the next run.
    std::istringstream report(StatsdProcess::Report(dir.Path() / "stats.db"));
    int players = 0;
    for (std::string line; std::getline(report, line); ++players) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind("Tintmaze-", 0), 0u);
        EXPECT_TRUE(line.ends_with(" 60"));
    }
    EXPECT_EQ(players, kRuns);
}

// Runs of 16 s on one data folder, each ending with its beat's report unanswered: the service either stored
// it (late) or never did (hold). A last run against a service that answers settles the books. Four runs by
// default; TINTMAZE_STATSD_SESSIONS=20 for the long version (about a minute).
TEST(GameReportsPlayTime, RunsThatQuitWithAReportOpenNeitherLoseNorAddTime) {
    const char* given = std::getenv("TINTMAZE_STATSD_SESSIONS");
    const int sessions = given != nullptr ? std::clamp(std::atoi(given), 1, 100) : 4;
    TempDir dir;
    const auto db = dir.Path() / "stats.db";
    for (int i = 0; i <= sessions; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> args;
        if (i < sessions) args = {"--misbehave", i % 2 == 0 ? "late" : "hold"};
        StatsdProcess statsd(db, args);
        ASSERT_TRUE(statsd.Started()) << statsd.FirstLine();
        ASSERT_EQ(std::system(GameCommand(dir.Path() / "data", statsd.Port(), 16).c_str()), 0);
    }
    // sessions + 1 runs of 16 s; the last run's final second waits in its record.
    const std::string report = StatsdProcess::Report(db);
    EXPECT_TRUE(report.ends_with(" " + std::to_string((sessions + 1) * 16 - 1) + "\n")) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

// A service slower than the game's quit wait: the new player's first reports go unanswered in both slow runs
// (a headless run is over before a 3 s answer comes). The clean run that follows must not send them again.
TEST(GameReportsPlayTime, ReportsWhoseAnswersASlowServiceLostAreNotSentAgain) {
    TempDir dir;
    const auto db = dir.Path() / "stats.db";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> args;
        if (i < 2) args = {"--delay-ms", "3000"};
        StatsdProcess statsd(db, args);
        ASSERT_TRUE(statsd.Started()) << statsd.FirstLine();
        ASSERT_EQ(std::system(GameCommand(dir.Path() / "data", statsd.Port(), 61).c_str()), 0);
        // The slow service stores before it waits to answer, so all is written once the run has given up on
        // it; a clean stop would wait out the answers no one is waiting for.
        if (i < 2) statsd.Kill();
    }
    // Three runs of 61 s; each run's last second waits in the record and goes with the next run's beats,
    // the last run's with none.
    const std::string report = StatsdProcess::Report(db);
    EXPECT_TRUE(report.ends_with(" " + std::to_string(3 * 61 - 1) + "\n")) << report;
}

}  // namespace
