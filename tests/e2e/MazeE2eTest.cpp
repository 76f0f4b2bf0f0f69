#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Harness.h"

namespace {

// Runs that play on past a win use the empty stand-in: with the economy off a win goes straight to the next
// level instead of waiting on the diamond draw.

namespace fs = std::filesystem;

// Four wins take levels 0 to 3, so the run must stop with level 4 loaded from Level_4.json and
// floor still unpainted. The autoplayer calls the same levels 1 to 4, which is why its "level 4"
// goes with Level_3.json.
TEST(MazeE2e, AutoplayWinsLevelsThroughRealSwipesAndStopsAtTheNextLevel) {
    Harness h;
    const RunResult r = h.Run({"--autoplay", "4", "--seed", "7", "--clock", "2026-12-23T09:00:00"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"autoplay: level 1 (Level/Level_0.json) won in 3 swipes",
                             "autoplay: level 4 (Level/Level_3.json) won in", "autoplay: 4 of 4 levels won"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // The dump is null when none could be parsed, so this has to hold before the lookups below.
    ASSERT_TRUE(r.dump.is_object()) << r.out;
    EXPECT_EQ(r.dump["level"], 4);
    EXPECT_EQ(r.dump["maze"]["level"], 4);
    EXPECT_EQ(r.dump["maze"]["file"], "Level/Level_4.json");
    EXPECT_GT(r.dump["maze"]["uncoloured"].get<int>(), 0) << "the next level has just started";
    EXPECT_EQ(r.dump["maze"]["grid"].size(), 15u);

    // The stored level carries over to the next run.
    const RunResult again = h.Run({"--frames", "420", "--clock", "2026-12-23T09:10:00"});
    // This run has no autoplay and wins nothing, so level 4 can only come from the save.
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.dump["maze"]["level"], 4);
}

// Takes one key from each set: an arrow, a WASD letter and a pad direction. Up brings the ball to
// y 8, d to x 6 with 5 cells left, and pad_down must paint those 5. The 400 frames after it give
// the win time to store the level and load the next.
TEST(MazeE2e, ArrowKeysWasdAndThePadSteerTheBallLikeSwipes) {
    Harness h;
    // Level 1 is solved by up, right, down; each key waits for the slide before the next. The loading
    // screen is over after about six seconds.
    const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"},
                              "frames 420\n"
                              "key up\nframes 20\n"
                              "expect data maze.ball.y = 8\n"
                              "key d\nframes 20\n"
                              "expect data maze.ball.x = 6\n"
                              "expect data maze.uncoloured = 5\n"
                              "key pad_down\nframes 30\n"
                              "expect data maze.uncoloured = 0\n"
                              "frames 400\n"
                              "expect pref Level = 1\n"
                              "expect data maze.level = 1\n"
                              "quit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Level 1 is up (one cell), right (four) and down (five). Given 0.15 s apart, the down comes while the right
// slide still runs: it is kept and played when the ball stops, as is the last of several given during a slide.
TEST(MazeE2e, ADirectionGivenDuringASlideIsPlayedWhenTheBallStops) {
    struct Case {
        const char* name;
        std::string moves;
        int swipes;  // counted on level 1 when it is won
    };
    const Case cases[] = {
        {"keys", "key up\nframes 7\nkey right\nframes 7\nkey down\n", 3},
        {"pad", "key pad_up\nframes 7\nkey pad_right\nframes 7\nkey pad_down\n", 3},
        {"swipes", "swipe up\nframes 1\nswipe right\nframes 1\nswipe down\n", 3},
        {"the last of two", "key up\nframes 7\nkey right\nframes 1\nkey left\nframes 4\nkey down\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"},
                                  "frames 420\n" + c.moves + "frames 30\nexpect data maze.uncoloured = 0\n" +
                                      "expect data par.swipes = " + std::to_string(c.swipes) + "\nquit\n");
        EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    }
}

// The last slide wins the level; a key given during it belongs to that level and is never played on the next.
TEST(MazeE2e, ADirectionGivenDuringTheWinningSlideIsDropped) {
    Harness h;
    const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"},
                              "frames 420\nkey up\nframes 20\nkey right\nframes 20\nkey down\nframes 2\nkey left\n"
                              "frames 400\nexpect pref Level = 1\nexpect data maze.level = 1\n"
                              "expect data par.swipes = 0\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
}

// Checks no positions on the way: the stored level becomes 1 only if all three swipes were taken.
// The 20 frames let each slide end before the next swipe, and the last 400 cover both the final
// slide and the level change.
TEST(MazeE2e, SwipesFromTheScriptPlayTheFirstLevel) {
    Harness h;
    const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"},
                              "frames 420\nswipe up\nframes 20\nswipe right\nframes 20\nswipe down\nframes 400\n"
                              "expect pref Level = 1\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The same swipe up is made twice. Under the open panel the ball must stay at y 7, and after the
// close it must reach y 8, which shows that the swipe was good and only the panel held it back.
// The proxy is left at its default here, so the script has to pass the first entry before it can
// reach the settings button.
TEST(MazeE2e, TheBallMovesAgainOnceTheSettingsPanelHasClosed) {
    Harness h;
    const std::string ui = "GameScene(Clone)/UIRoot/";
    // Level 1 starts with the ball at y 7; up slides it to y 8.
    const RunResult r = h.Run({"--clock", "2026-12-23T09:00:00"},
                              PassFirstEntry() +
                                  "tap " +
                                  ui +
                                  "MainRoot/GameScene/topNode/btnSet\n"
                                  "wait 2\n"
                                  "expect panel UISet_Rs focused\n"
                                  "swipe up\nframes 20\n"
                                  "expect data maze.ball.y = 7\n"
                                  "tap " +
                                  ui +
                                  "MiddleRoot/UISet_Rs/content/btnClose\n"
                                  "wait 1\n"
                                  "expect panel UISet_Rs closed\n"
                                  "swipe up\nframes 20\n"
                                  "expect data maze.ball.y = 8\n"
                                  "key right\nframes 20\n"
                                  "expect data maze.ball.x = 6\n"
                                  "quit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
}

TEST(MazeE2e, ClosingTheSettingsPanelAfterAWinLeavesTheBallToTheWinFlow) {
    // The last slide of level 1 finishes under the settings panel. Steering given back then would win the
    // painted level a second time and skip level 2.
    struct Case {
        const char* what;
        // Script lines that run between opening the panel and closing it. They carry no final
        // newline, because the text that follows starts with one.
        const char* closeAfter;
    };
    // The second case also expects UIGuoChang to be open, so if the timing shifts the test fails
    // instead of quietly closing the panel at another moment.
    const Case cases[] = {
        {"during the celebration", "frames 30"},
        {"while the transition runs", "wait 2.2\nexpect panel UIGuoChang open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        // One frame after pad_down the settings button is tapped, while the last slide is still
        // under way; uncoloured = 0 later confirms that it finished beneath the panel. The four
        // keys after the close try to move the ball on the painted level. Level must still be 1 at
        // the end: a second win would have made it 2.
        const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"},
                                  std::string("frames 420\n"
                                              "key up\nframes 20\nkey d\nframes 20\nkey pad_down\nframes 1\n"
                                              "tap GameScene(Clone)/UIRoot/MainRoot/GameScene/topNode/btnSet\n") +
                                      c.closeAfter +
                                      "\nexpect data maze.uncoloured = 0\n"
                                      "close UISet_Rs\nframes 1\n"
                                      "key up\nframes 20\nkey left\nframes 20\nkey down\nframes 20\n"
                                      "key right\nframes 20\nwait 5\n"
                                      "expect pref Level = 1\nexpect data maze.level = 1\nquit\n");
        EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    }
}

// Builds an asset folder that differs from the shipped one only in its Level folder, then expects
// the run to log the bad file and win with the next one.
TEST(MazeE2e, BrokenFirstLevelFileIsNamedAndTheGamePlaysOn) {
    Harness h;
    // A copy of the assets whose first level file is broken.
    const fs::path assets = fs::path(h.dataDir()) / "assets";
    // Level is a real folder, not a link, because the broken file written into it would otherwise
    // land in the shipped assets.
    fs::create_directories(assets / "StreamingAssets" / "Level");
    // Links save copying the assets. The tree lies in the harness's data folder and goes with it;
    // remove_all deletes the links themselves and does not follow them.
    fs::create_directory_symlink(fs::path(TINTMAZE_ASSETS) / "Resources", assets / "Resources");
    for (const auto& entry : fs::directory_iterator(fs::path(TINTMAZE_ASSETS) / "StreamingAssets"))
        if (entry.path().filename() != "Level")
            fs::create_symlink(entry.path(), assets / "StreamingAssets" / entry.path().filename());
    // The JSON is well formed; only the cell is wrong, as x 40 lies beyond a grid 10 cells wide.
    std::ofstream(assets / "StreamingAssets" / "Level" / "Level_0.json")
        << R"({"arrToolData":[{"id":1,"x":40,"y":2}]})";
    // The only sound level file in the folder, so a win has to come from it.
    fs::copy_file(fs::path(TINTMAZE_ASSETS) / "StreamingAssets" / "Level" / "Level_1.json",
                  assets / "StreamingAssets" / "Level" / "Level_1.json");
    // The harness points at the shipped assets, so this run starts the program itself.
    const std::string out = h.Path("broken.out");
    // Uses the harness's data folder, so the log ends up where h.Path finds it. Both output
    // streams go to one file, which the failure message prints whole.
    const std::string cmd = std::string("'") + TINTMAZE_BINARY + "' --headless --quiet --assets '" + assets.string() +
                            "' --data-dir '" + h.dataDir() + "' --autoplay 1 --clock 2026-12-23T09:00:00 > '" + out +
                            "' 2>&1";
    // Zero means that the program itself ended normally, broken file or not.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The number stays at level 1 while the file moves on to Level_1.json; with sound assets level
    // 1 is Level_0.json.
    EXPECT_NE(read(out).find("autoplay: level 1 (Level/Level_1.json) won"), std::string::npos) << read(out);
    const std::string log = read(h.Path("tintmaze.log"));
    // The message has to name the file, the cell and the grid size, so that whoever edits levels
    // can find the mistake.
    EXPECT_NE(log.find("LEVEL: Level/Level_0.json has the cell (40, 2) outside the 10x15 grid, trying the next level "
                       "file"),
              std::string::npos);
}

}  // namespace
