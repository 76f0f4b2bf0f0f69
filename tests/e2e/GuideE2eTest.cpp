// The economy guide on the real program, driven through the real buttons: a later start with skins chosen and
// the guide not done walks the top bar and the withdraw panel in six steps; a guide left mid-way starts over.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"
#include "engine/PlayerPrefs.h"

namespace guide_e2e {

const std::string kUi = "GameScene(Clone)/UIRoot/";
const std::string kGuide = kUi + "TipRoot/UIGuide_Rs/";
const std::string kTop = kUi + "MainRoot/UIGameTop_Rs/";

// Writes the flags file again on every call, so each run of a test starts with the same flags and
// seed 5. The ofstream is a temporary: it is flushed and closed at the end of its statement,
// before the caller can start the program.
std::vector<std::string> EconomyOn(Harness& h) {
    const std::string flags = h.Path("debug_on.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true, "isRateForceOpen": false, "isTestForceBtn": false})";
    return {"--debug-config", flags, "--seed", "5"};
}

// A player who has chosen the outside games but not finished the guide, as a first session leaves them.
void ChooseGamesWithoutTheGuide(Harness& h) {
    // This first run leaves a prefs store behind, which the lines below then edit from the test
    // process. The program must have ended by then, and Run returns only after it has. The helper
    // returns void because the ASSERT macros need that.
    ASSERT_EQ(h.Run(EconomyOn(h), "wait 16\n").exitCode, 0);
    ASSERT_TRUE(engine::PlayerPrefs::Open(h.Path("prefs.sqlite")));
    // Read, change, write back: fields other than the two set below keep what the first run saved.
    // A missing record falls back to "{}", which parses to an empty object that can still take the
    // two fields.
    nlohmann::json record = nlohmann::json::parse(engine::PlayerPrefs::GetString("LocalData", "{}"));
    record["arrSelectSkinId"] = nlohmann::json::array({1, 2, 3});
    record["hasGuide"] = 0;
    engine::PlayerPrefs::SetString("LocalData", record.dump());
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Closed before the next run starts, since the program opens the same file itself.
    engine::PlayerPrefs::Close();
}

// Counts the events of one run's own dump. The const lookup inserts nothing, so "analytics" and
// "events" must exist: call it only after the exit code has been asserted. An event without a name
// counts as "" and matches no real name.
int CountEvents(const RunResult& r, const std::string& name) {
    int n = 0;
    for (const auto& e : r.dump["analytics"]["events"]) n += e.value("name", "") == name ? 1 : 0;
    return n;
}

TEST(GuideE2e, AGuideLeftMidWayStartsAgainAtStepOneOnTheNextStart) {
    Harness h;
    ChooseGamesWithoutTheGuide(h);
    // Both starts run these same lines, so the second is held to exactly what the first one showed
    // at step one.
    const std::string stepOne =
        "wait 16\n"
        "expect panel UIGuide_Rs open\n"
        "expect node " +
        kGuide + "content/zuanShi active\n";
    // One tap takes the guide past step one, and the script ends there: the panel is still open
    // and hasGuide still 0, which is the half-done state the next start must cope with.
    const RunResult first = h.Run(EconomyOn(h), stepOne + "tap " + kGuide +
                                                    "content/zuanShi\n"
                                                    "wait 1\n"
                                                    "expect node " +
                                                    kTop +
                                                    "topNode/zuanShi active\n"
                                                    "expect panel UIGuide_Rs open\n"
                                                    "expect data gameData.hasGuide = 0\n");
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_EQ(CountEvents(first, "guide_01"), 1);
    const RunResult again = h.Run(EconomyOn(h), stepOne);
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    // A count of 1 here, not 0 or 2, means step one was reported afresh and the first run's event
    // was not carried into this dump.
    EXPECT_EQ(CountEvents(again, "guide_01"), 1);
    EXPECT_EQ(again.dump["gameData"]["hasGuide"], 0);
}

TEST(GuideE2e, SixTapsFromTheTopBarThroughTheWithdrawPanelFinishTheGuideForGood) {
    Harness h;
    ChooseGamesWithoutTheGuide(h);
    const std::string scene = kUi + "MainRoot/GameScene/";
    auto tip = [](const std::string& text) { return "expect node " + kGuide + "tipNode/Text text \"" + text + "\"\n"; };
    const std::string script =
        "wait 16\n"
        "expect node " +
        kGuide + "content/zuanShi active\n" + tip("Enter redeem page") + "tap " + kGuide +
        "content/zuanShi\n"
        "wait 0.3\n"
        "expect panel UIWithdraw_Rs open\n"
        // found while the panel slides in: the tab row is lifted 0.7 s later
        "expect node " +
        kGuide +
        "content/btnParent missing\n"
        "wait 0.7\n"
        "expect node " +
        kGuide + "content/btnParent active\n" + tip("You can choose one of the games you want to redeem.") + "tap " +
        kGuide +
        "mask\n"
        "frames 2\n"
        "expect node " +
        kGuide + "content/card/btnChange active\n" + tip("Collect enough diamonds to redeem to your player ID.") +
        "tap " + kGuide +
        "mask\n"
        "frames 2\n"
        "expect node " +
        kGuide + "content/card/btnChangeLV active\n" + tip("You need to complete Lv.300") + "tap " + kGuide +
        "mask\n"
        "frames 2\n"
        "expect node " +
        kGuide + "content/card/exchange1 active\n" + tip("You can also exchange gold coins for diamonds.") + "tap " +
        kGuide +
        "mask\n"
        "frames 2\n"
        "expect node " +
        kGuide +
        "content/btnBack active\n"
        "expect node " +
        kGuide +
        "tipNode inactive\n"
        "expect data gameData.hasGuide = 0\n"
        "tap " +
        kGuide +
        "content/btnBack\n"
        "wait 1.5\n"
        "expect data gameData.hasGuide = 1\n"
        "expect panel UIGuide_Rs closed\n"
        "expect panel UIWithdraw_Rs closed\n"
        "expect node " +
        scene +
        "GuideHand active\n"
        // the skip offer starts its 6 s again
        "expect node " +
        scene +
        "bottom/SkipBtn inactive\n"
        "wait 5\n"
        "expect node " +
        scene +
        "bottom/SkipBtn active\n"
        // level 1 opens upwards (a swipe right moves nothing there): the hand sweeps up, and up moves the ball
        "expect data guideHand = up\n"
        "swipe up\n"
        "frames 40\n"
        "expect data par.swipes = 1\n"
        "expect data guideHand = none\n";
    const RunResult r = h.Run(EconomyOn(h), script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(CountEvents(r, "guide_01"), 1);
    EXPECT_EQ(CountEvents(r, "guide_02"), 1);
    EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
    // Done for good: the next start plays without it.
    const RunResult next = h.Run(EconomyOn(h), "wait 16\nexpect panel UIGuide_Rs closed\n");
    ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_EQ(next.dump["gameData"]["hasGuide"], 1);
}

// The guide comes before the first swipe: the autoplayer answers it as a player would, then plays.
TEST(GuideE2e, AutoplayTakesTheGuideBeforeItsFirstSwipe) {
    Harness h;
    ChooseGamesWithoutTheGuide(h);
    std::vector<std::string> args = EconomyOn(h);
    args.insert(args.end(), {"--autoplay", "1"});
    // No script is given, so nothing but the autoplayer can press the guide's buttons.
    const RunResult r = h.Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("autoplay: pressed " + kGuide + "content/zuanShi"), std::string::npos) << r.out;
    // In the scripted walk above btnBack is the last of the six taps, so its press stands for the
    // mask steps in between as well.
    EXPECT_NE(r.out.find("autoplay: pressed " + kGuide + "content/btnBack"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 of 1 levels won"), std::string::npos) << r.out;
    EXPECT_EQ(r.dump["gameData"]["hasGuide"], 1);
}

// A back press over the guide, on the key or on the withdraw panel's back button showing through the dark cover,
// must never count as the tap a step waits for: a player who backs out mid-step would skip it unseen.
TEST(GuideE2e, ABackPressNeverAdvancesTheGuide) {
    const std::string shownBack = "GameScene(Clone)/UIRoot/MainRoot/UIWithdraw_Rs/content/topNode/btnBack";
    const std::string stepThree =
        "wait 16\ntap " + kGuide + "content/zuanShi\nwait 1\ntap " + kGuide + "mask\nframes 2\n";
    const std::string stepSix = stepThree + "tap " + kGuide + "mask\nframes 2\ntap " + kGuide + "mask\nframes 2\ntap " +
                                kGuide + "mask\nframes 2\n";
    struct Case {
        const char* name;
        std::string steps;   // from the start
        std::string lifted;  // what the step shows, under the guide's content, before and after the press
        std::string press;
    };
    const Case cases[] = {
        {"esc on step 1", "wait 16\n", "zuanShi", "key escape"},
        {"the back button through the cover on step 3", stepThree, "card/btnChange", "drag " + shownBack + " 0 0 1"},
        {"back on step 3", stepThree, "card/btnChange", "key back"},
        {"pad B on step 3", stepThree, "card/btnChange", "key pad_b"},
        {"esc on step 6, whose target is the back button", stepSix, "btnBack", "key esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ChooseGamesWithoutTheGuide(h);
        const std::string shown = "expect node " + kGuide + "content/" + c.lifted + " active\n";
        const RunResult r =
            h.Run(EconomyOn(h), c.steps + shown + c.press + "\nwait 1\n" + shown + "expect panel UIGuide_Rs open\n");
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.dump["gameData"]["hasGuide"], 0);
    }
}

}  // namespace guide_e2e
