// The first entry with the economy on, through the real buttons: loading, the game choice, the big gift, the
// maze; and a returning player, who is never asked again. Autoplay gets through the same chain.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace choose_game_e2e {

const std::string kMiddle = "GameScene(Clone)/UIRoot/MiddleRoot/";
const std::string kChoose = kMiddle + "UIChooseGame_Rs/content/";

std::vector<std::string> EconomyOn(Harness& h) {
    const std::string flags = h.Path("force.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    return {"--debug-config", flags, "--seed", "3", "--clock", "2026-12-23T09:00:00"};
}

std::string Tile(int game) {
    return kChoose + "games/game" + std::to_string(game) + "/choose/";
}

std::string Tap(int game) {
    return "tap " + Tile(game) + "btnGameType\nwait 0.5\n";
}

TEST(ChooseGameE2e, ANewPlayerChoosesGamesThenClaimsTheBigGiftAndPlays) {
    Harness h;
    const std::string script =
        "wait 8\n"
        "expect panel UIChooseGame_Rs focused\n"
        // nothing chosen: only the greyed confirm
        "expect node " +
        kChoose +
        "btnContent/btnSunmitGray active\n"
        "expect node " +
        kChoose +
        "btnContent/btnSunmit inactive\n"
        "expect node " +
        Tile(1) + "btnGameType/Image inactive\n" + Tap(5) + Tap(2) + Tap(6) + "expect node " + Tile(6) +
        "onChoose active\n"
        // a fourth game with three chosen is refused; a chosen one is cleared
        + Tap(1) + "expect node " + Tile(1) +
        "btnGameType/Image inactive\n"
        "expect node " +
        Tile(1) + "onChoose inactive\n" + Tap(6) + "expect node " + Tile(6) +
        "btnGameType/Image inactive\n"
        "expect node " +
        kChoose +
        "btnContent/btnSunmit active\n"
        "expect node " +
        kChoose +
        "btnContent/btnSunmitGray inactive\n"
        "expect data gameData.arrSelectSkinId = []\n"
        "tap " +
        kChoose +
        "btnContent/btnSunmit\nwait 1.5\n"
        "expect panel UIChooseGame_Rs closed\n"
        "expect panel UIDiamond_Rs focused\n"
        // tile order, then the game of highest priority among the rest (Velvet Racers, priority 1)
        "expect data gameData.arrSelectSkinId = [2,5,3]\n"
        "tap " +
        kMiddle +
        "UIDiamond_Rs/content/btnClaim\nwait 4\n"
        "expect panel UIDiamond_Rs closed\n"
        "expect data gameData.zuanShi = 2000\n"
        "expect data panels.isPlayAnction = 0\n";
    const RunResult r = h.Run(EconomyOn(h), script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The gift hands over to the guide of a player who has not seen it.
    EXPECT_EQ(r.dump["panels"]["focused"], "UIGuide_Rs") << r.dump["panels"].dump();

    // A returning player with a choice goes straight to the maze, and the choice is kept.
    const RunResult again = h.Run(EconomyOn(h),
                                  "wait 8\nexpect panel UIChooseGame_Rs closed\n"
                                  "expect panel UIDiamond_Rs closed\n"
                                  "expect panel GameScene open\n");
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(again.dump["gameData"]["arrSelectSkinId"], nlohmann::json::array({2, 5, 3}));
    EXPECT_EQ(again.dump["gameData"]["zuanShi"].get<double>(), 2000.0);
}

TEST(ChooseGameE2e, ABigGiftLeftUnclaimedWhenTheGameQuitsIsOfferedAgainAndPaysOnce) {
    Harness h;
    const RunResult quit = h.Run(EconomyOn(h), "wait 8\n" + Tap(4) + "tap " + kChoose +
                                                   "btnContent/btnSunmit\nwait 1.5\n"
                                                   "expect panel UIDiamond_Rs focused\nquit\n");
    ASSERT_EQ(quit.exitCode, 0) << quit.out << quit.err;
    EXPECT_EQ(quit.dump["gameData"]["zuanShi"].get<double>(), 0.0);

    const std::string claim = "wait 8\nexpect panel UIChooseGame_Rs closed\nexpect panel UIDiamond_Rs focused\nwait 2\n"
                              "tap " + kMiddle + "UIDiamond_Rs/content/btnClaim\nwait 4\n"
                              "expect panel UIDiamond_Rs closed\nexpect data gameData.zuanShi = 2000\n";
    const RunResult paid = h.Run(EconomyOn(h), claim);
    ASSERT_EQ(paid.exitCode, 0) << paid.out << paid.err;
    EXPECT_EQ(paid.dump["panels"]["focused"], "UIGuide_Rs") << "the claim still hands over to the guide";

    const RunResult after = h.Run(EconomyOn(h), "wait 8\nexpect panel UIDiamond_Rs closed\n");
    ASSERT_EQ(after.exitCode, 0) << after.out << after.err;
    EXPECT_EQ(after.dump["gameData"]["zuanShi"].get<double>(), 2000.0);
}

TEST(ChooseGameE2e, AutoplayChoosesTheFirstGameWithEnterAndPlaysOn) {
    Harness h;
    const RunResult r = h.Run([&] {
        std::vector<std::string> args = EconomyOn(h);
        args.insert(args.end(), {"--autoplay", "2"});
        return args;
    }());
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const std::string& pressed :
         {Tile(1) + "btnGameType", kChoose + "btnContent/btnSunmit", kMiddle + "UIDiamond_Rs/content/btnClaim"})
        EXPECT_NE(r.out.find("autoplay: pressed " + pressed), std::string::npos) << pressed << "\n" << r.out;
    EXPECT_NE(r.out.find("2 of 2 levels won"), std::string::npos) << r.out;
    EXPECT_EQ(r.dump["gameData"]["arrSelectSkinId"], nlohmann::json::array({1, 3, 5}));
    EXPECT_GE(r.dump["gameData"]["zuanShi"].get<double>(), 2000.0);
}

}  // namespace choose_game_e2e
