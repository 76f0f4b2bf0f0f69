// The bonus chests and their reward panel on the real program, through the real buttons: which chests open for
// which advert outcome, what each path credits, that the level continuation runs once and nothing stays blocked.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace {

const std::string kBonusPanel = "GameScene(Clone)/UIRoot/MiddleRoot/UIBonus_Rs/content/";
const std::string kClaimButton = "GameScene(Clone)/UIRoot/MiddleRoot/UICongrats_Rs/content/btnClaim";

std::string ChestAt(int i, const char* button) {
    return kBonusPanel + "baoXiangParent/chest" + std::to_string(i) + "/" + button;
}

// Opens chest i with its button, then claims its reward and waits for the chests to come back.
std::string OpenAndClaim(int i, const char* button) {
    return "tap " + ChestAt(i, button) + "\nwait 3\nexpect panel UICongrats_Rs focused\ntap " + kClaimButton +
           "\nwait 4\n";
}

int Interstitials(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& a : dump["adverts"])
        if (a["request"] == "OnAdClick" && a["adsType"] == "noGetBox") ++n;
    return n;
}

}  // namespace

TEST(BonusChests, EachAdvertOutcomePaysOnlyWhatWasEarnedAndTheLevelGoesOnOnce) {
    struct Case {
        const char* name;
        std::string steps;  // after the free chest has been opened and claimed
        double coins;       // balance at the end (10000 per chest from an empty purse)
        int interstitials;  // the continue button asks for one unless an advert was watched
    };
    const std::string cont = "tap " + kBonusPanel + "btnContinue\nwait 1.5\n";
    const std::string adStays = "wait 1\nexpect node " + ChestAt(1, "btnAdOpen") + " active\n";
    const Case cases[] = {
        {"free chest, then continue", cont, 10000, 1},
        {"advert watched", "advert next reward\n" + OpenAndClaim(1, "btnAdOpen") + cont, 20000, 0},
        {"advert closed early", "advert next closed\ntap " + ChestAt(1, "btnAdOpen") + "\n" + adStays + cont, 10000, 1},
        {"advert failed", "advert next failed\ntap " + ChestAt(1, "btnAdOpen") + "\n" + adStays + cont, 10000, 1},
        {"every chest: the panel leaves by itself",
         OpenAndClaim(1, "btnAdOpen") + OpenAndClaim(2, "btnAdOpen") + "wait 1.5\n", 30000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const std::string flags = h.Path("debug_on.json");
        std::ofstream(flags) << R"({"isWzForceOpen": true})";
        const std::string script = PassFirstEntry() + "open UIBonus_Rs callback\nwait 2\n" +
                                   OpenAndClaim(0, "btnOpen") + c.steps +
                                   "expect panel UIBonus_Rs closed\nexpect panel UICongrats_Rs closed\n";
        const RunResult r = h.Run({"--debug-config", flags, "--seed", "5"}, script);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.dump["gameData"]["jinBi"].get<double>(), c.coins);
        EXPECT_GT(r.dump["gameData"]["zuanShi"].get<double>(), 0.0);
        EXPECT_EQ(r.dump["panels"]["callbacksRun"], 1);
        EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
        EXPECT_EQ(Interstitials(r.dump), c.interstitials);
    }
}

TEST(BonusChests, AutoplayThroughBonusLevelsWithTheEconomyOnFinishes) {
    Harness h;
    const std::string flags = h.Path("debug_on.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    const RunResult r = h.Run({"--autoplay", "12", "--debug-config", flags, "--seed", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("12 of 12 levels won"), std::string::npos) << r.out;
    EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
}

TEST(BonusChests, AChestRewardClosedBeforeItsClaimIsStillCreditedOnceAndSaved) {
    Harness h;
    const std::string flags = h.Path("debug_on.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    const std::string script = PassFirstEntry() + "open UIBonus_Rs callback\nwait 2\ntap " + ChestAt(0, "btnOpen") +
                               "\nwait 3\nclose UICongrats_Rs\nwait 1\n";
    const RunResult r = h.Run({"--debug-config", flags, "--seed", "5"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.dump["gameData"]["jinBi"].get<double>(), 10000.0);
    std::ifstream logFile(h.Path("tintmaze.log"));
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("UI: the reward panel closed before its claim"), std::string::npos) << log;
    // The next start reads what was saved.
    const RunResult again = h.Run({"--debug-config", flags, "--seed", "5"}, "wait 1\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.dump["gameData"]["jinBi"].get<double>(), 10000.0);
}

TEST(BonusChests, AChestPanelGetsItsContinueBackWhenItsRewardPanelIsClosedFromOutside) {
    struct Case {
        const char* name;
        std::string close;  // from the reward panel being focused
        double coins;
    };
    const Case cases[] = {
        {"before the claim", "close UICongrats_Rs\n", 10000},
        {"while the claim's coins fly", "tap " + kClaimButton + "\nframes 6\nclose UICongrats_Rs\n", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const std::string flags = h.Path("debug_on.json");
        std::ofstream(flags) << R"({"isWzForceOpen": true})";
        // The continue button stays shrunk to nothing until the chest's reward comes back, and Enter presses only
        // what the player can see: the panel closes only when the button is back.
        const std::string script = PassFirstEntry() + "open UIBonus_Rs callback\nwait 2\ntap " + ChestAt(0, "btnOpen") +
                                   "\nwait 3\nexpect panel UICongrats_Rs focused\n" + c.close + "wait 4\n" +
                                   "expect panel UIBonus_Rs focused\nkey enter\nwait 1.5\n" +
                                   "expect panel UIBonus_Rs closed\n";
        const RunResult r = h.Run({"--debug-config", flags, "--seed", "5"}, script);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.dump["gameData"]["jinBi"].get<double>(), c.coins);
        EXPECT_EQ(r.dump["credits"]["jinBiCredits"], 1) << "credited once";
        EXPECT_EQ(r.dump["credits"]["zuanShiCredits"], 1);
        EXPECT_EQ(r.dump["panels"]["callbacksRun"], 1);
        EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
    }
}

TEST(BonusChests, TheClaimSavesTheChestsCoinsAndDiamondsTogether) {
    Harness h;
    const std::string flags = h.Path("debug_on.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    // A dump a few frames after the claim, with the coins still in the air: what the store holds then is what a
    // player who quits at that moment keeps.
    const RunResult r = h.Run({"--debug-config", flags, "--seed", "5"},
                              PassFirstEntry() + "open UIBonus_Rs callback\nwait 2\ntap " + ChestAt(0, "btnOpen") +
                                  "\nwait 3\ntap " + kClaimButton + "\nframes 10\ndump\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::istringstream out(r.out.substr(r.out.find("{\n")));
    nlohmann::json midway;
    out >> midway;  // the first dump; the one at exit follows
    const nlohmann::json saved = nlohmann::json::parse(midway["prefs"]["LocalData"].get<std::string>());
    EXPECT_EQ(saved["jinBi"].get<double>(), 10000.0);
    EXPECT_GT(saved["zuanShi"].get<double>(), 0.0) << "the diamonds are saved with the coins";
    EXPECT_EQ(saved["zuanShi"], r.dump["gameData"]["zuanShi"]);
}

// The reward panel goes once its pieces have flown, the coins and diamonds still landing on the overlay; the chest
// row is back with its advert buttons and continue while they do.
TEST(BonusChests, TheRewardPanelLeavesOnceItsPiecesHaveFlown) {
    Harness h;
    const std::string flags = h.Path("debug_on.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    const std::string script = PassFirstEntry() + "open UIBonus_Rs callback\nwait 2\ntap " + ChestAt(0, "btnOpen") +
                               "\nwait 3\nexpect panel UICongrats_Rs focused\ntap " + kClaimButton +
                               "\nwait 2.2\nexpect panel UICongrats_Rs closed\nexpect panel UIBonus_Rs focused\n"
                               "expect node " +
                               ChestAt(1, "btnAdOpen") + " active\nexpect data gameData.jinBi = 10000\n";
    const RunResult r = h.Run({"--debug-config", flags, "--seed", "5"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}
