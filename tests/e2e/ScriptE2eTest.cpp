/*
 * Drives the real program with short scripts and checks the scripting layer itself: its documented
 * commands, its number ranges, how a drag reaches the maze, and how long a wait lasts. Each test
 * hands a script to a Harness, then judges the run by its exit code, its error text, the state
 * dump or the log file. The README comparison instead sets the program's own command listing
 * against the table parsed out of the README. Runs that depend on the date start from a fixed
 * clock, so their results don't change with the day.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace script_e2e {

const std::string kGameScreen = "GameScene(Clone)/UIRoot/MainRoot/GameScene/";
// The loading screen is over and the first level waits for a swipe; its ball starts at (2, 7), open upwards.
const std::string kLevelReady = "frames 420\n";

// A file that cannot be opened reads as an empty string, so a missing file shows up only in what
// the caller does with the text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The code spans in the first cell of each row of the README's script table, `\|` read as `|`.
std::set<std::string> ReadmeScriptUsages() {
    const std::string readme = ReadText(std::string(TINTMAZE_ASSETS) + "/../README.md");
    std::set<std::string> usages;
    // Without this heading find returns npos and substr throws, so a renamed section fails the
    // test rather than passing with an empty set.
    std::istringstream lines(readme.substr(readme.find("### Script commands")));
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (line.rfind("| command", 0) == 0 || line.rfind("|---", 0) == 0) {
            inTable = true;
            continue;
        }
        // The first line after the table that doesn't start with a pipe ends the scan, which keeps
        // later tables in the README out of the set.
        if (inTable && line.rfind("|", 0) != 0) break;
        if (!inTable) continue;
        std::string cell;
        // Starts at 1 to skip the row's leading pipe and stops at the next pipe without a
        // backslash before it, so an escaped pipe stays inside the cell.
        for (std::size_t i = 1; i < line.size() && !(line[i] == '|' && line[i - 1] != '\\'); ++i) cell += line[i];
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            const std::size_t close = cell.find('`', open + 1);
            std::string usage = cell.substr(open + 1, close - open - 1);
            // Only the backslash is erased, which leaves p on the pipe itself; the next search
            // goes on from there.
            for (std::size_t p = usage.find("\\|"); p != std::string::npos; p = usage.find("\\|", p)) usage.erase(p, 1);
            usages.insert(usage);
            // Resumes past the closing backtick, which would otherwise be taken as the opening of
            // another span.
            open = close + 1;
        }
    }
    return usages;
}

TEST(ScriptE2e, ReadmeScriptTableListsExactlyTheUsageLinesOfHelpScript) {
    Harness h;
    const RunResult r = h.Run({"--help-script"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::set<std::string> listed;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) listed.insert(line);
    // Stops early if the listing lacks a known command. This one contains a pipe, so matching it
    // below also depends on the unescaping above.
    ASSERT_TRUE(listed.count("drag X Y DX DY FRAMES|PATH DX DY FRAMES")) << r.out;
    const std::set<std::string> documented = ReadmeScriptUsages();
    // Checking both directions makes the sets equal, and names each stray usage on the side that
    // lacks it.
    for (const std::string& usage : listed) EXPECT_TRUE(documented.count(usage)) << "not in README: " << usage;
    for (const std::string& usage : documented) EXPECT_TRUE(listed.count(usage)) << "not a command: " << usage;
}

TEST(ScriptE2e, StepsWithNumbersOutOfRangeAreWrongStepsNamingTheirLine) {
    struct Case {
        const char* script;
        const char* error;  // after "FILE:LINE: expected "
    };
    const Case cases[] = {
        {"frames 1\nwait 1e300\n", ":2: expected wait SECONDS (0 to 3600), found 'wait 1e300'"},
        {"frames 1\nwait -1\n", ":2: expected wait SECONDS"},
        {"frames 1\nwait nan\n", ":2: expected wait SECONDS"},
        {"frames 1\nwait inf\n", ":2: expected wait SECONDS"},
        {"frames 1\nframes 1.5\n", ":2: expected frames N (whole, 0 to 216000), found 'frames 1.5'"},
        {"frames 1\nframes 1e300\n", ":2: expected frames N"},
        {"frames 1\nclock +1e300h\n", ":2: expected an offset like +25h up to a hundred years"},
        {"frames 1\nclock +nanh\n", ":2: expected an offset like +25h"},
        {"frames 1\nclock -40000d\n", ":2: expected an offset like +25h up to a hundred years"},
        {"clock 1970-01-01T00:00:10\nclock -1m\n", ":2: expected a time between 1970 and 9999 after -1m"},
        {"frames 1\ndrag 270 432 0 inf 20\n", ":2: expected drag X Y DX DY FRAMES|PATH DX DY FRAMES"},
        {"frames 1\ndrag 270 432 0 200 0\n", ":2: expected drag X Y DX DY FRAMES"},
        {"frames 1\ndrag 270 1e9 0 200 20\n", ":2: expected drag X Y DX DY FRAMES"},
        {"frames 1\ndrag No/Such/Node 0 200 20\n", ":2: expected a node at No/Such/Node, found none"},
        {"frames 1\nopen UISet_Rs 99999999999\n", ":2: expected a parameter within int range or a finite number"},
        {"frames 1\nopen UISet_Rs nan\n", ":2: expected a parameter within int range or a finite number"},
        {"frames 1\nopen 99999999999\n", ":2: expected a panel identifier, found '99999999999'"},
    };
    Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult r = h.Run({"--clock", "2026-12-23T09:00:00"}, c.script);
        EXPECT_EQ(r.exitCode, 1);
        // A substring match, so the shorter entries pin down only the start of the message.
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

TEST(ScriptE2e, NumbersAtTheEdgesOfTheRangeAreKept) {
    Harness h;
    const RunResult r = h.Run({"--clock", "2026-12-23T09:00:00"}, "wait 0\nclock +36500d\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dump["frame"], 1) << "wait 0 lets one frame pass";
    // 36500 days is 100 times 365, which falls 24 leap days short of a full century; from late
    // December that still lands in 2126.
    EXPECT_EQ(r.dump["clock"].get<std::string>().substr(0, 4), "2126");
}

TEST(ScriptE2e, DragsGoThroughThePointerAndOnlyAPressOffTheButtonsSteers) {
    struct Case {
        const char* name;
        std::string drag;
        int ballY;  // 8 after one slide up
    };
    // The first two drags cover the same 200 px, at 10 px a frame over 20 frames and 2 px over
    // 100, so speed alone decides between them. A ball still at 7 has not moved.
    const Case cases[] = {
        {"slow drag, 10 px a frame", "drag 270 432 0 200 20", 8},
        {"creeping drag under 4 px a frame", "drag 270 432 0 200 100", 7},
        {"drag from a button", "drag " + kGameScreen + "bottom/RestartBtn 0 300 20", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Harness for each case keeps one drag's saved state from reaching the next.
        Harness h;
        // With the economy off the maze itself keeps presses on buttons from steering.
        const RunResult r =
            h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"}, kLevelReady + c.drag + "\nframes 30\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.dump["maze"]["ball"]["y"], c.ballY);
        EXPECT_EQ(r.dump["maze"]["level"], 0);
    }
}

TEST(ScriptE2e, BrokenNativeBridgeFallsBackToTheEmptyStandIn) {
    // Level 1 is won by up, right, down; with the economy off the win asks for an interstitial advert.
    const std::string play =
        kLevelReady + "key up\nframes 20\nkey right\nframes 20\nkey down\nframes 400\n" + "expect pref Level = 1\n";
    // Separate harnesses keep the two runs' files apart, so the log read below belongs to the
    // broken bridge alone.
    Harness broken, empty;
    const RunResult b = broken.Run({"--proxy", "broken", "--clock", "2026-12-23T09:00:00"}, play);
    const RunResult e = empty.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"}, play);
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_EQ(e.exitCode, 0) << e.err;
    EXPECT_EQ(b.dump["sdkBridge"], "EmptyProxy");
    EXPECT_EQ(b.dump["economyOn"], false);
    for (const char* field : {"economyOn", "sdkSteps", "adverts", "sdkBridge"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(b.dump[field], e.dump[field]);
    }
    const std::string log = ReadText(broken.Path("tintmaze.log"));
    EXPECT_NE(log.find("SdkMgr->Init Failed Use EmptyProxy:ClassNotFoundException"), std::string::npos) << log;
}

TEST(ScriptE2e, WaitIsGameTimeInWindowedAndHeadlessRunsAndTheRunEndsWithTheScript) {
    // Headless goes first, so it has already been checked when a machine without a usable window
    // skips the rest of the test.
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "windowed" : "headless");
        Harness h;
        const RunResult r = windowed ? h.RunWindowed({}, "wait 1.5\n") : h.Run({}, "wait 1.5\n");
        if (windowed && r.err.find("cannot open the game window") != std::string::npos)
            GTEST_SKIP() << "no GL 3.3 window here: " << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump.is_object()) << r.out;
        const double time = r.dump["time"];
        // The small margin absorbs rounding in the game time.
        EXPECT_GE(time, 1.5 - 1e-6);
        // Ended by the script: at most one frame (capped at 0.1 s) past the wait.
        EXPECT_LE(time, 1.6 + 1e-6);
    }
}

}  // namespace script_e2e
