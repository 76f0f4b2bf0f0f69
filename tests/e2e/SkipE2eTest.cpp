// The skip button on the real program: its advert skips the level it was pressed on once, and an advert that
// answers after that level was won or already skipped pays nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace skip_e2e {

const std::string kUi = "GameScene(Clone)/UIRoot/";
const std::string kMenu = kUi + "TestUi_Rs/";
const std::string kSkip = kUi + "MainRoot/GameScene/bottom/SkipBtn";

// Past the first entry and the guide, on level 2 (the first with a skip offer), 7 s in: the button is up.
std::string OnLevelTwoWithTheSkipShown() {
    return PassFirstEntry() + "close UIGuide_Rs\nwait 0.5\ntap " + kMenu + "strip/btnTest\nwait 0.5\ntype " + kMenu +
           "body/content/parent/选关/Input 1\ntap " + kMenu +
           "body/content/parent/选关/选关\nwait 2\nexpect data level = 1\nwait 7\nexpect node " + kSkip + " active\n";
}

std::string WinByHints(int swipes) {
    std::string s;
    for (int i = 0; i < swipes; ++i) s += "hint\nswipe hint\nwait 1\n";
    return s;
}

TEST(SkipE2e, ASkipAdvertSkipsOnlyTheLevelItWasPressedOnAndOnlyOnce) {
    struct Case {
        const char* name;
        std::string script;
        int level;      // the stored level index afterwards
        int gameOvers;  // level ends handed to the economy
        bool dropped;   // a late advert was logged as dropped
    };
    const std::string press = "tap " + kSkip + "\nwait 0.2\n";
    const Case cases[] = {
        {"watched", "advert next reward\n" + press + "wait 3\n", 2, 1, false},
        {"answered after the level was won",
         "advert next hold\n" + press + WinByHints(4) +
             "expect data maze.uncoloured = 0\nwait 5\nadvert release reward\nwait 3\n",
         1, 1, true},
        {"pressed twice",
         "advert next hold\n" + press + "advert next hold\n" + press +
             "advert release reward\nadvert release reward\nwait 3\n",
         2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const std::string flags = h.Path("debug.json");
        std::ofstream(flags) << R"({"isWzForceOpen": true, "isTestForceBtn": true})";
        const RunResult r = h.Run({"--debug-config", flags, "--seed", "5"}, OnLevelTwoWithTheSkipShown() + c.script);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.dump["level"], c.level);
        EXPECT_EQ(r.dump["levelFlow"]["gameOvers"], c.gameOvers);
        std::ifstream in(h.Path("tintmaze.log"));
        const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(log.find("a skip advert answered after its level ended") != std::string::npos, c.dropped);
    }
}

}  // namespace skip_e2e
