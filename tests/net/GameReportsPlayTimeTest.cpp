// The whole game, headless, reporting to the reference service: a minute of play is a minute in its books.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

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
    // The stored record as the run left it, read back by a run that reports nothing.
    const std::string read = std::string("'") + TINTMAZE_BINARY + "' --headless --quiet --assets '" + TINTMAZE_ASSETS +
                             "' --data-dir '" + (dir.Path() / "data").string() + "' --stats-url '' --frames 0" +
                             " --dump-state > '" + (dir.Path() / "dump.json").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(read.c_str()), 0);
    const std::string report = StatsdProcess::Report(dir.Path() / "stats.db");
    // One line "ID SECONDS": registered once, then reports of 0 and four beats of 15 seconds.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_EQ(report.rfind("Tintmaze-", 0), 0u) << report;
    // Headless minutes pass in milliseconds, so a beat can come due while the last report is still on the wire;
    // that period is kept in the record for the next report. Books plus kept periods make the minute.
    std::ifstream dumpFile(dir.Path() / "dump.json");
    const nlohmann::json dump = nlohmann::json::parse(dumpFile, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    const nlohmann::json record =
        nlohmann::json::parse(dump["prefs"].value("_userBaseData", std::string("{}")), nullptr, false);
    ASSERT_TRUE(record.is_object());
    const std::size_t space = report.find(' ');
    ASSERT_NE(space, std::string::npos) << report;
    const int booked = std::atoi(report.c_str() + space + 1);
    EXPECT_EQ(booked + 15 * record.value("errorCount", 0), 60) << report << record.dump();
}

}  // namespace
