// The whole game, headless, reporting to the reference service: a minute of play is a minute in its books,
// however the answers happen to be timed against the end of the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "StatsdProcess.h"

namespace {

TEST(GameReportsPlayTime, TenRunsOfSixtyOneSecondsEachLeaveSixtySeconds) {
    TempDir dir;
    StatsdProcess statsd(dir.Path() / "stats.db");
    ASSERT_TRUE(statsd.Started()) << statsd.FirstLine();
    const std::string base = "http://127.0.0.1:" + std::to_string(statsd.Port()) + "/wz/";
    // Each run has its own data folder and so its own device id: ten players on one service, at once, so the
    // last beat's answer races the end of the run.
    constexpr int kRuns = 10;
    std::vector<std::future<int>> runs;
    for (int i = 0; i < kRuns; ++i) {
        const std::string cmd = std::string("'") + TINTMAZE_BINARY + "' --headless --quiet --assets '" +
                                TINTMAZE_ASSETS + "' --data-dir '" +
                                (dir.Path() / ("data" + std::to_string(i))).string() + "' --stats-url " + base +
                                " --seconds 61 > /dev/null 2>&1";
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

}  // namespace
