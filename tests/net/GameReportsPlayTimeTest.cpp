// The whole game, headless, reporting to the reference service: a minute of play is a minute in its books.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "StatsdProcess.h"

namespace {

TEST(GameReportsPlayTime, SixtyOneSecondsOfPlayLeaveOnePlayerWithSixtySeconds) {
    TempDir dir;
    StatsdProcess statsd(dir.Path() / "stats.db");
    ASSERT_TRUE(statsd.Started()) << statsd.FirstLine();
    const std::string base = "http://127.0.0.1:" + std::to_string(statsd.Port()) + "/wz/";
    const std::string cmd = std::string("'") + TINTMAZE_BINARY + "' --headless --quiet --assets '" + TINTMAZE_ASSETS +
                            "' --data-dir '" + (dir.Path() / "data").string() + "' --stats-url " + base +
                            " --seconds 61 > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string report = StatsdProcess::Report(dir.Path() / "stats.db");
    // One line "ID SECONDS": registered once, then reports of 0 and four beats of 15 seconds.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find(" 60\n"), std::string::npos) << report;
    EXPECT_EQ(report.rfind("Tintmaze-", 0), 0u) << report;
}

}  // namespace
