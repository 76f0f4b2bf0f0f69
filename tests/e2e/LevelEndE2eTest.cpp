// The level end with the economy forced on, on the real program: long autoplays whose adverts end at random,
// and advert answers that arrive after their panel moved on. Balances are checked against the rule book and
// against what the run reports it credited.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace {

const std::string kDraw = "GameScene(Clone)/UIRoot/MiddleRoot/UIDiamondMore_Rs/content/";
const std::string kBonus = "GameScene(Clone)/UIRoot/MiddleRoot/UIBonus_Rs/content/";
const std::string kClaim = "GameScene(Clone)/UIRoot/MiddleRoot/UICongrats_Rs/content/btnClaim";

std::vector<std::string> EconomyOn(Harness& h, std::vector<std::string> more) {
    const std::string flags = h.Path("force.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    std::vector<std::string> args = {"--debug-config", flags, "--seed", "5", "--clock", "2026-12-23T09:00:00"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string ReadLog(const Harness& h) {
    std::ifstream file(h.Path("tintmaze.log"));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

int ChestsOpened(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& e : dump["analytics"]["events"])
        if (e["name"] == "extra_bonus") ++n;
    return n;
}

std::string Chest(int i, const char* button) {
    return kBonus + "baoXiangParent/chest" + std::to_string(i) + "/" + button;
}

}  // namespace

TEST(LevelEndE2e, SixtyLevelsWithRandomAdvertAnswersGoOnOncePerLevelAndPayByTheRuleBook) {
    for (const char* seed : {"1", "2"}) {
        SCOPED_TRACE(std::string("advert seed ") + seed);
        Harness h;
        const RunResult r =
            h.Run(EconomyOn(h, {"--advert-outcome", std::string("random:") + seed, "--autoplay", "60"}));
        ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
        EXPECT_NE(r.out.find("60 of 60 levels won"), std::string::npos);
        const nlohmann::json& d = r.dump;
        EXPECT_EQ(d["levelFlow"]["gameOvers"], 60);
        EXPECT_EQ(d["levelFlow"]["continuations"], 60);
        EXPECT_EQ(d["levelFlow"]["repeated"], 0);
        EXPECT_EQ(d["panels"]["isPlayAnction"], 0);

        // Every credit reached the record, and nothing else changed it (a fresh purse at the start).
        const double diamonds = d["gameData"]["zuanShi"].get<double>();
        EXPECT_NEAR(diamonds, d["credits"]["zuanShi"].get<double>(), 1e-6);
        EXPECT_EQ(d["gameData"]["jinBi"].get<double>(), d["credits"]["jinBi"].get<double>());
        // The rule book: the big gift of the first start, one draw payment per won level and one per opened chest; 10000 coins a chest
        // below a million; diamonds never pass the redeem target.
        const int chests = ChestsOpened(d);
        EXPECT_GE(chests, 20) << "a free chest every third level";
        EXPECT_EQ(d["credits"]["zuanShiCredits"], 1 + 60 + chests) << "the first start's big gift, the draws, the chests";
        EXPECT_EQ(d["credits"]["jinBiCredits"], chests);
        EXPECT_EQ(d["gameData"]["jinBi"].get<double>(), 10000.0 * chests);
        EXPECT_GT(diamonds, 9000.0);
        EXPECT_LT(diamonds, 10000.0);

        // The seed really sent adverts down their closed and failed paths.
        const std::string log = ReadLog(h);
        for (const char* answer : {"'reward'", "'closed'", "'failed'"})
            EXPECT_GT(CountOf(log, std::string("rewarded advert stand-in answers ") + answer), 0) << answer;
    }
}

TEST(LevelEndE2e, AnAdvertAnswerArrivingAfterItsPanelPaidOrClosedIsDroppedAndCreditsNothing) {
    struct Case {
        const char* name;
        bool draw;          // the draw (after its free spins), else the chests
        std::string steps;  // from the panel open; the held advert is released at the end
        std::string after;  // after the release
        std::string logLine;
        int diamondCredits;  // made in the run
        double coins;        // credited in the run
    };
    const std::string noThanks = "advert next hold\ntap " + kDraw + "btnAdMore\nwait 1\ntap " + kDraw + "btnNoThanks\n";
    const std::string freeChest = "tap " + Chest(0, "btnOpen") + "\nwait 3\ntap " + kClaim + "\nwait 4\n";
    const std::string heldChest = "advert next hold\ntap " + Chest(1, "btnAdOpen") + "\nwait 1\n";
    const std::string cont = "tap " + kBonus + "btnContinue\n";
    const Case cases[] = {
        {"draw: advert, then no thanks, answer while paying", true,
         noThanks + "frames 15\nexpect panel UIDiamondMore_Rs open\n", "wait 10\n",
         "DIAMOND: an advert reward arrived for a draw that is gone, dropped", 1, 0.0},
        {"draw: advert, then no thanks, answer after the close", true, noThanks + "wait 10\n", "wait 2\n",
         "DIAMOND: an advert reward arrived for a draw that is gone, dropped", 1, 0.0},
        {"chests: advert, then continue, answer while closing", false,
         freeChest + heldChest + cont + "frames 15\nexpect panel UIBonus_Rs open\n", "wait 3\n",
         "UI: a chest advert was watched after the bonus panel closed, no chest opened", 1, 10000.0},
        {"chests: advert, then continue, answer after the close", false, freeChest + heldChest + cont + "wait 2\n",
         "wait 2\n", "UI: a chest advert was watched after the bonus panel closed, no chest opened", 1, 10000.0},
        {"chests: advert, the chest opened by a second advert, then the first answer", false,
         freeChest + heldChest + "advert next reward\ntap " + Chest(1, "btnAdOpen") + "\nwait 3\ntap " + kClaim +
             "\nwait 4\n",
         "wait 1\n" + cont + "wait 2\n", "UI: chest 1 was already opened when its advert came back, not paid twice", 2,
         20000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        if (c.draw) {
            // Three won levels use up the free spins, so the draw offers the advert and no thanks.
            const RunResult before = h.Run(EconomyOn(h, {"--autoplay", "3"}));
            ASSERT_EQ(before.exitCode, 0) << before.out;
            ASSERT_EQ(before.dump["gameData"]["diamondMoreFreeCount"], 3);
        }
        const double had =
            c.draw ? h.Run(EconomyOn(h, {"--frames", "1"})).dump["gameData"]["zuanShi"].get<double>() : 0.0;
        const std::string panel = c.draw ? "UIDiamondMore_Rs" : "UIBonus_Rs";
        // A fresh player passes the first start's game choice; the draw's player has one from the runs before.
        const std::string script = (c.draw ? std::string("wait 16\n") : PassFirstEntry()) + "open " + panel + " callback\nwait 2\n" + c.steps +
                                   "advert release reward\n" + c.after + "expect panel " + panel +
                                   " closed\nexpect panel UICongrats_Rs closed\n";
        const RunResult r = h.Run(EconomyOn(h, {}), script);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_NE(ReadLog(h).find(c.logLine), std::string::npos);
        EXPECT_EQ(r.dump["credits"]["zuanShiCredits"], c.diamondCredits);
        EXPECT_EQ(r.dump["credits"]["jinBi"].get<double>(), c.coins);
        EXPECT_NEAR(r.dump["gameData"]["zuanShi"].get<double>(), had + r.dump["credits"]["zuanShi"].get<double>(),
                    1e-6);
        EXPECT_EQ(r.dump["panels"]["callbacksRun"], 1) << "the continuation runs once";
        EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
    }
}
