#include <gtest/gtest.h>

#include <string>

#include "Harness.h"

namespace {

// Runs that play on past a win use the empty stand-in: with the economy off a win goes straight to the next
// level instead of waiting on the diamond draw.

// The first five levels and their proven minimum swipes (docs/levels.md, from levelgen --check).
constexpr int kPars[] = {3, 4, 4, 7, 7};

// Plays the level on screen by asking for the hint before every swipe and swiping where the arrow points.
std::string FollowHints(int swipes) {
    std::string script;
    for (int i = 0; i < swipes; ++i) script += "hint\nswipe hint\nframes 40\nexpect data hint = none\n";
    return script;
}

std::string Pref(const RunResult& r, const std::string& key) {
    if (!r.dump.is_object() || !r.dump.contains("prefs") || !r.dump["prefs"].contains(key)) return "(absent)";
    return r.dump["prefs"][key].get<std::string>();
}

TEST(HintParE2e, FollowingTheHintsAloneWinsTheFirstFiveLevelsInParWithACrown) {
    Harness h;
    std::string script = "frames 420\n";
    for (int level = 0; level < 5; ++level) {
        const std::string par = std::to_string(kPars[level]);
        script += "expect data par.par = " + par + "\nexpect data par.best = null\n";
        // One swipe fewer than par must leave floor unpainted: par is the minimum, and the hints reach it.
        script += FollowHints(kPars[level] - 1) + "expect data par.crown = false\n";
        script += FollowHints(1) + "expect data maze.uncoloured = 0\n";
        script +=
            "expect data par.best = " + par + "\nexpect data par.swipes = " + par + "\nexpect data par.crown = true\n";
        script += "frames 400\nexpect pref Level = " + std::to_string(level + 1) + "\n";
    }
    const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"}, script + "quit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(HintParE2e, TheHintPointsAtRestartOnceTheLevelCannotBeFinishedAndNeverMovesTheBall) {
    Harness h;
    std::string script = "frames 420\n";
    for (int level = 0; level < 3; ++level) script += FollowHints(kPars[level]) + "frames 400\n";
    // Level 4 starts with the ball at (5, 9); left first strands it with floor it can no longer reach.
    script +=
        "expect data maze.level = 3\nswipe left\nframes 40\nexpect data maze.ball.x = 3\n"
        "hint\nframes 10\nexpect data hint = restart\nexpect data maze.ball.x = 3\n"
        "expect data maze.ball.y = 9\nexpect data par.swipes = 1\n"
        "tap GameScene(Clone)/UIRoot/MainRoot/GameScene/bottom/RestartBtn\nwait 3\n"
        "expect data hint = none\nexpect data par.swipes = 0\nexpect data maze.ball.x = 5\n" +
        FollowHints(kPars[3]) + "expect data maze.uncoloured = 0\nexpect data par.crown = true\n";
    const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"}, script + "quit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Levels 2 to 20 open with the guide hand sweeping the way of a shortest solution's first swipe; a swipe that way
// moves the ball (it counts) and puts the hand away. Level 2 starts right, levels 3 and 4 down.
TEST(HintParE2e, TheGuideHandSweepsAlongAFirstSwipeThatMovesTheBall) {
    Harness h;
    struct Case {
        int level;
        const char* first;
    };
    const Case cases[] = {{1, "right"}, {2, "down"}, {3, "down"}};
    std::string script = "frames 420\nexpect data guideHand = none\n" + FollowHints(kPars[0]) + "frames 400\n";
    for (const Case& c : cases) {
        const std::string first = c.first;
        script += "expect data maze.level = " + std::to_string(c.level) + "\nexpect data guideHand = " + first +
                  "\nswipe " + first + "\nframes 40\nexpect data par.swipes = 1\nexpect data guideHand = none\n" +
                  FollowHints(kPars[c.level] - 1) + "expect data maze.uncoloured = 0\nframes 400\n";
    }
    const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"}, script + "quit\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

// The caption counts this try's swipes beside par and best. Its pictures are explained once: every row when the
// maze is first seen, the crown's row when the first crown is won; a later start shows neither.
TEST(HintParE2e, TheCaptionCountsSwipesAndExplainsItsPicturesOnce) {
    Harness h;
    const std::string caption = "GameScene(Clone)/UIRoot/MainRoot/GameScene/topNode/ParCaption/";
    const std::string first = "frames 420\nexpect data par.tip = intro\nexpect node " + caption +
                              "ParTip/intro active\nexpect pref ParTipSeen = 1\nexpect node " + caption +
                              "SwipeValue text \"0\"\nswipe up\nframes 40\nexpect node " + caption +
                              "SwipeValue text \"1\"\nwait 8\nexpect data par.tip = none\nexpect node " + caption +
                              "ParTip/intro inactive\n" + FollowHints(kPars[0] - 1) +
                              "expect data par.crown = true\nexpect data par.tip = crown\nexpect node " + caption +
                              "ParTip/crown active\nexpect pref CrownTipSeen = 1\nexpect node " + caption +
                              "SwipeValue text \"3\"\nframes 400\nexpect pref Level = 1\nquit\n";
    const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"}, first);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // Level 2 won at par on the next start: a crown, but no card any more.
    const RunResult again = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:10:00"},
                                  "frames 420\nexpect data par.tip = none\n" + FollowHints(kPars[1]) +
                                      "expect data par.crown = true\nexpect data par.tip = none\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
}

TEST(HintParE2e, SwipeHintFailsWhenNoArrowIsUp) {
    Harness h;
    const RunResult r = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"}, "frames 420\nswipe hint\nquit\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE((r.out + r.err).find("a hint arrow pointing a way to swipe, found 'none'"), std::string::npos)
        << r.out << r.err;
}

TEST(HintParE2e, BestSwipesSurviveARestartAndAKill) {
    Harness h;
    // Level 1 won in 5 swipes (up, down, up, right, down) rather than its par of 3.
    const RunResult first =
        h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:00:00"},
              "frames 420\nswipe up\nframes 20\nswipe down\nframes 20\nswipe up\nframes 20\n"
              "swipe right\nframes 20\nswipe down\nframes 40\n"
              "expect data par.best = 5\nexpect data par.crown = false\nframes 400\nexpect pref Level = 1\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(Pref(first, "BestSwipes_0"), "5");

    // After a restart the best is there; level 2 is won at par and the process is killed right after, with no
    // quit, pause or level change to save for it.
    std::string endless;
    for (int i = 0; i < 100; ++i) endless += "wait 3600\n";
    const RunResult killed =
        h.RunKilledAt("\"best\": 4", {"--proxy", "empty", "--clock", "2026-12-23T09:10:00"},
                      "frames 420\nexpect pref BestSwipes_0 = 5\nexpect data par.best = null\n" + FollowHints(4) +
                          "expect data par.best = 4\nexpect data maze.uncoloured = 0\ndump\n" + endless);
    EXPECT_EQ(killed.exitCode, 128 + 9) << killed.out << killed.err;

    const RunResult after = h.Run({"--proxy", "empty", "--clock", "2026-12-23T09:20:00", "--frames", "30"});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(Pref(after, "BestSwipes_0"), "5");
    EXPECT_EQ(Pref(after, "BestSwipes_1"), "4") << "the win before the kill is kept";
}

}  // namespace
