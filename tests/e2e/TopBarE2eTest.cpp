// The top bar and the reward overlay on the real program: which start-ups open them, what every entry of the bar
// does when tapped, and that rewards credited through the overlay show on the bar and outlive the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace top_bar_e2e {

// Ends in a slash so that node names can be appended directly. The scripts below both tap nodes
// and read texts through this prefix.
const std::string kTop = "GameScene(Clone)/UIRoot/MainRoot/UIGameTop_Rs/";
const std::string kWithdrawBack = "GameScene(Clone)/UIRoot/MainRoot/UIWithdraw_Rs/content/topNode/btnBack";

// Writes the flag file in both cases but passes it only when `on` is true; otherwise the run gets
// `--proxy empty`. The unnamed ofstream is destroyed at the end of its statement, so the file is
// closed before the caller starts the program. The seed is the same either way.
std::vector<std::string> EconomyArgs(Harness& h, bool on) {
    const std::string flags = h.Path("debug_on.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    if (on) return {"--debug-config", flags, "--seed", "5"};
    return {"--proxy", "empty", "--seed", "5"};
}

// Reads the whole log into one string. A log that cannot be opened gives an empty string, so a
// search for an expected line then fails rather than crashing.
std::string RunLog(const Harness& h) {
    std::ifstream in(h.Path("tintmaze.log"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(TopBar, OpensWithTheEconomyAndEveryEntryAnswersATap) {
    struct Case {
        const char* name;
        bool economy;
        std::string script;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"economy off", false, "wait 16\nexpect panel UIGameTop_Rs closed\nexpect panel UIEffect_Rs open\n", {}},
        {"economy on",
         true,
         PassFirstEntry() + "expect panel UIGameTop_Rs open\nexpect panel UIEffect_Rs open\n"
         "tap " +
             kTop + "topNode/jinbi\nwait 1\nexpect panel UIWithdraw_Rs focused\ntap " + kWithdrawBack +
             "\nwait 1\nexpect panel UIWithdraw_Rs closed\n"
             "tap " +
             kTop + "topNode/zuanShi\nwait 1\nexpect panel UIWithdraw_Rs focused\ntap " + kWithdrawBack +
             "\nwait 1\n"
             "tap " +
             kTop +
             "topNode/btnRedeem\nwait 0.5\n"
             "expect panel UISkinExchange_Rs open\nclose UISkinExchange_Rs\nwait 0.5\n"
             "expect panel UIGameTop_Rs focused\n"
             "tap " +
             kTop +
             "btnSet\nwait 1\nexpect panel UISet_Rs focused\nclose UISet_Rs\nwait 0.5\n"
             "expect panel UIGameTop_Rs focused\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const RunResult r = h.Run(EconomyArgs(h, c.economy), c.script);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
        const std::string log = RunLog(h);
        for (const std::string& line : c.logged) EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

TEST(TopBar, RewardsCreditedThroughTheOverlayShowOnTheBarAndOutliveTheRun) {
    struct Case {
        const char* name;
        bool economy;
        // Appended to the script as it stands, so an empty string adds no step.
        std::string checks;  // what the bar shows after both rewards
        const char* error;   // logged when there is no counter to land on
    };
    const Case cases[] = {
        {"bar open", true,
         "expect node " + kTop +
             "topNode/zuanShi/count text \"30\"\n"
             "expect node " +
             kTop + "topNode/jinbi/count text \"10000\"\n",
         ""},
        {"no bar", false, "", "没获取到钻石节点"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Both rewards finish their waits before the checks run, so the bar is read once with both
        // balances in place: 30 diamonds and 10000 coins.
        const RunResult r = h.Run(EconomyArgs(h, c.economy),
                                  "wait 16\nreward diamond 30\nwait 3\nreward coin 10000 fast\nwait 3\n" + c.checks);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.dump["gameData"]["zuanShi"], 30.0);
        EXPECT_EQ(r.dump["gameData"]["jinBi"], 10000.0);
        // One callback for each `reward` line, also when there is no bar to land on.
        EXPECT_EQ(r.dump["panels"]["rewardCallbacksRun"], 2);
        EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
        // An empty text means that no error is looked for.
        if (*c.error != '\0') {
            EXPECT_NE(RunLog(h).find(c.error), std::string::npos);
        }

        // The next start reads the saved record; the bar shows it as soon as it opens.
        const RunResult again =
            h.Run(EconomyArgs(h, true), "wait 16\nexpect node " + kTop + "topNode/zuanShi/count text \"30\"\n");
        // This run uses the same harness and always has the economy on. The "no bar" case
        // therefore also proves that 30 diamonds credited without a counter were saved and are
        // shown later.
        ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
        EXPECT_EQ(again.dump["gameData"]["zuanShi"], 30.0);
    }
}

// A balance reads the same on every screen, and never as more than it is: the top bar and the withdraw panel both
// cut the fraction the player has not earned in full.
TEST(TopBar, TheBarAndTheWithdrawPanelShowOneBalanceWithTheFractionCut) {
    const std::string withdraw = "GameScene(Clone)/UIRoot/MainRoot/UIWithdraw_Rs/content/topNode/diamonds/zuanShi";
    struct Case {
        const char* credited;
        const char* shown;
    };
    const Case cases[] = {{"2345.678", "2345"}, {"9999.96", "9999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credited);
        Harness h;
        const std::string shown = std::string(" text \"") + c.shown + "\"\n";
        const RunResult r =
            h.Run(EconomyArgs(h, true), PassFirstEntry() + "reward diamond " + std::string(c.credited) +
                                            "\nwait 3\nexpect node " + kTop + "topNode/zuanShi/count" + shown + "tap " +
                                            kTop + "topNode/zuanShi\nwait 1\n" + "expect node " + withdraw + shown);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    }
}

}  // namespace top_bar_e2e
