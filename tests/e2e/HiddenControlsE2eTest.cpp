// Controls a panel shrinks to nothing instead of hiding (the chests' continue before a chest is open, the top
// bar's button whose turn it is not) take no press, neither from the pointer at their exact centre nor from a
// script's tap.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace {

const std::string kContinue = "GameScene(Clone)/UIRoot/MiddleRoot/UIBonus_Rs/content/btnContinue";
const std::string kTopNode = "GameScene(Clone)/UIRoot/MainRoot/UIGameTop_Rs/topNode/";

std::vector<std::string> EconomyOn(Harness& h) {
    const std::string flags = h.Path("force.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    return {"--debug-config", flags, "--seed", "5"};
}

}  // namespace

TEST(HiddenControls, APressAtTheCentreOfAShrunkControlReachesWhatIsShown) {
    struct Case {
        const char* name;
        std::string steps;  // after the first entry
    };
    const Case cases[] = {
        // The free chest is still owed: a click where the continue will appear must not leave the chests.
        {"the chests' continue before a chest is open",
         "open UIBonus_Rs callback\nwait 2\ndrag " + kContinue +
             " 0 0 1\nwait 1.5\n"
             "expect panel UIBonus_Rs focused\nexpect data panels.callbacksRun = 0\n"},
        // Three seconds on, the redeem button has its turn; the skin button shrunk under it must not take it.
        {"the top bar's redeem button over the shrunk skin button",
         "wait 3\ndrag " + kTopNode +
             "btnZhuanShi 0 0 1\nwait 1\n"
             "expect panel UIWithdraw_Rs focused\nexpect panel UISkinExchange_Rs closed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const RunResult r = h.Run(EconomyOn(h), PassFirstEntry() + c.steps);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    }
}

TEST(HiddenControls, ATapOnAControlShrunkToNothingFailsAndSaysWhy) {
    Harness h;
    const RunResult r =
        h.Run(EconomyOn(h), PassFirstEntry() + "open UIBonus_Rs callback\nwait 2\ntap " + kContinue + "\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("found it with no visible area"), std::string::npos) << r.err;
    EXPECT_EQ(r.dump["panels"]["callbacksRun"], 0) << "the chests were left";
}
