// The diamond draw after a won level, through its real buttons: what each path credits, that the level flow
// goes on exactly once, and that no animation hold is left behind.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace diamond_draw_e2e {

const std::string kDraw = "GameScene(Clone)/UIRoot/MiddleRoot/UIDiamondMore_Rs/content/";

std::vector<std::string> EconomyOn(Harness& h, std::vector<std::string> more) {
    const std::string flags = h.Path("force.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    std::vector<std::string> args = {"--debug-config", flags, "--seed", "3", "--clock", "2026-12-23T09:00:00"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A new player passes the game choice and the big gift first; a returning one is in the maze at once.
std::string WinByHints(int swipes, bool firstEntry = true) {
    std::string script = firstEntry ? PassFirstEntry() : "frames 420\n";
    for (int i = 0; i < swipes; ++i) script += "hint\nswipe hint\nframes 40\n";
    // The win routine, then the pop-up entrance, which holds presses until its buttons have grown in.
    return script + "wait 5\nexpect panel UIDiamondMore_Rs focused\n";
}

int NoDoubleInterstitials(const RunResult& r) {
    int n = 0;
    for (const auto& a : r.dump["adverts"])
        if (a.value("request", std::string()) == "OnAdClick" && a.value("adsType", std::string()) == "noDouble") ++n;
    return n;
}

TEST(DiamondDrawE2e, TheFirstFreeSpinPaysTenTimesAndTheLevelGoesOnOnce) {
    Harness h;
    const RunResult r = h.Run(EconomyOn(h, {}), WinByHints(3) + "expect node " + kDraw +
                                                    "btnNoThanks inactive\n"
                                                    "expect node " +
                                                    kDraw +
                                                    "zuanShi/willGet text \"+150\"\n"
                                                    // offered, not yet paid: the first payment is still due
                                                    "expect data gameData.isFistLevelDiamond = true\n"
                                                    "tap " +
                                                    kDraw +
                                                    "btnMore\nwait 10\n"
                                                    "expect panel UIDiamondMore_Rs closed\n"
                                                    "expect pref Level = 1\nexpect data maze.level = 1\n"
                                                    "expect data panels.isPlayAnction = 0\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_DOUBLE_EQ(r.dump["gameData"]["zuanShi"].get<double>(), 1500.0);
    EXPECT_EQ(r.dump["gameData"]["diamondMoreFreeCount"], 1);
    EXPECT_EQ(r.dump["gameData"]["isFistLevelDiamond"], false);
    EXPECT_EQ(r.dump["gameData"]["diamondBaoLiuCount"], 0);
    EXPECT_EQ(NoDoubleInterstitials(r), 0) << "a spin never asks for the interstitial";
}

// The draw shows the way to the next chest level in thirds: it opens at the player's third and, once its
// diamonds have landed, fills one third more, the third level's draw to the full bar.
TEST(DiamondDrawE2e, TheLevelBarOpensAtTheLevelsThirdAndFillsOneMoreAfterThePayment) {
    Harness h;
    struct Case {
        int swipes;  // the level's par, played by the hints
        const char* opens;
        const char* filled;
    };
    const Case cases[] = {{3, "0%", "33%"}, {4, "33%", "67%"}, {4, "67%", "100%"}};
    const std::string percent = "expect node " + kDraw + "loadTrans/Text text ";
    std::string script;
    bool first = true;
    for (const Case& c : cases) {
        script += WinByHints(c.swipes, first) + percent + "\"" + c.opens + "\"\n";
        // The strip turns for 3 s, the badge lands and the count rises, the diamonds fly, then the bar moves.
        script += "tap " + kDraw + "btnMore\nwait 6.75\n" + percent + "\"" + c.filled + "\"\nwait 10\n";
        first = false;
    }
    const RunResult r = h.Run(EconomyOn(h, {}), script + "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
}

TEST(DiamondDrawE2e, AfterTheFreeSpinsTheAdvertSpinAndNoThanksPayAndContinue) {
    struct Case {
        const char* button;
        int interstitials;  // only declining asks for the interstitial
    };
    const Case cases[] = {{"btnNoThanks", 1}, {"btnAdMore", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Harness h;
        // Autoplayed wins use up the three free spins and pass the rating prompt after the fourth level; level 5
        // (par 7) then offers the advert and no thanks.
        const RunResult before = h.Run(EconomyOn(h, {"--autoplay", "4"}));
        ASSERT_EQ(before.exitCode, 0) << before.err;
        ASSERT_EQ(before.dump["gameData"]["diamondMoreFreeCount"], 3);
        const double had = before.dump["gameData"]["zuanShi"].get<double>();
        const RunResult r = h.Run(EconomyOn(h, {}), WinByHints(7, false) + "expect node " + kDraw +
                                                        "btnMore inactive\n"
                                                        "tap " +
                                                        kDraw + c.button +
                                                        "\nwait 10\n"
                                                        "expect panel UIDiamondMore_Rs closed\n"
                                                        "expect pref Level = 5\nexpect data maze.level = 5\n"
                                                        "expect data panels.isPlayAnction = 0\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        EXPECT_GT(r.dump["gameData"]["zuanShi"].get<double>(), had);
        EXPECT_EQ(r.dump["gameData"]["diamondMoreFreeCount"], 3) << "advert spins are not counted";
        EXPECT_EQ(NoDoubleInterstitials(r), c.interstitials) << r.dump["adverts"].dump();
    }
}

}  // namespace diamond_draw_e2e

namespace diamond_draw_e2e {

TEST(DiamondGiftE2e, TheBigGiftPaysOnceWhenClaimedTwiceAndLeavesNoHold) {
    Harness h;
    const std::string gift = "GameScene(Clone)/UIRoot/MiddleRoot/UIDiamond_Rs/content/";
    const RunResult r = h.Run(EconomyOn(h, {}), PassFirstEntry() +
                                                    "open UIDiamond_Rs\nwait 3\n"
                                                    "expect node " +
                                                    gift +
                                                    "zuanShiText text \"+2000\"\n"
                                                    "tap " +
                                                    gift +
                                                    "btnClaim\nframes 1\n"
                                                    "tap " +
                                                    gift +
                                                    "btnClaim\nwait 4\n"
                                                    "expect panel UIDiamond_Rs closed\n"
                                                    "expect data panels.isPlayAnction = 0\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_DOUBLE_EQ(r.dump["gameData"]["zuanShi"].get<double>(), 2000.0);
}

}  // namespace diamond_draw_e2e
