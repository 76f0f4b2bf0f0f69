// The flying gift and the gift panel on the real program, through their buttons: what each path pays, when an
// advert is needed, that the amount is fixed on opening, that an untouched gift flies away unpaid, that the draw
// and the rating prompt hold the flight, and that autoplay never stalls on them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace gift_e2e {

const std::string kGift = "GameScene(Clone)/UIRoot/MiddleRoot/UIGift2_Rs/content/";
const std::string kFlying = "GameScene(Clone)/UIRoot/MainRoot/UIGift_Rs/niao";

std::vector<std::string> EconomyOn(Harness& h, std::vector<std::string> more = {}) {
    const std::string flags = h.Path("force.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    std::vector<std::string> args = {"--debug-config", flags, "--seed", "3", "--clock", "2026-12-23T09:00:00"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Past loading and the first start's game choice, with `diamonds` credited through the overlay and landed.
std::string Start(int diamonds) {
    std::string script = PassFirstEntry();
    if (diamonds > 0) script += "reward diamond " + std::to_string(diamonds) + "\nwait 3\n";
    return script;
}

// Opens the gift panel and waits until its entrance lets buttons be pressed and the amount has grown in.
std::string OpenGift(const std::string& shows) {
    return "open UIGift2_Rs\nwait 3\nexpect node " + kGift + "countNode/willGet text \"" + shows + "\"\n";
}

std::string ExpectButtons(bool free) {
    const char* on = free ? "active" : "inactive";
    const char* off = free ? "inactive" : "active";
    return "expect node " + kGift + "btnClaim " + on + "\nexpect node " + kGift + "btnAdClaim " + off +
           "\nexpect node " + kGift + "btnClose " + off + "\n";
}

std::string FreeClaim(const std::string& shows) {
    return OpenGift(shows) + ExpectButtons(true) + "tap " + kGift +
           "btnClaim\nwait 4\nexpect panel UIGift2_Rs closed\n";
}

TEST(GiftE2e, TwoFreeGiftsThenTheAdvertDecidesAndEachPathPaysWhatItShows) {
    struct Case {
        const char* name;
        std::string third;  // what happens on the third gift
        double zuanShi;
    };
    const std::string third = OpenGift("+740") + ExpectButtons(false);
    const Case cases[] = {
        {"advert watched", "advert next reward\ntap " + kGift + "btnAdClaim\nwait 4\n", 8510.0},
        // an advert that did not pay leaves the offer as it was; declining then closes it unpaid
        {"advert closed early",
         "advert next closed\ntap " + kGift + "btnAdClaim\nwait 1\nexpect panel UIGift2_Rs open\n" +
             ExpectButtons(false) + "tap " + kGift + "btnClose\nwait 2\n",
         7770.0},
        {"advert failed",
         "advert next failed\ntap " + kGift + "btnAdClaim\nwait 1\nexpect panel UIGift2_Rs open\ntap " + kGift +
             "btnClose\nwait 2\n",
         7770.0},
        {"declined", "tap " + kGift + "btnClose\nwait 2\n", 7770.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const RunResult r =
            h.Run(EconomyOn(h), Start(5000) +
                                    // a third of what is missing to 10000, floored to tens
                                    FreeClaim("+1660") + "expect data gameData.giftCount = 1\n" + FreeClaim("+1110") +
                                    "expect data gameData.giftCount = 2\n" + third + c.third +
                                    "expect panel UIGift2_Rs closed\n"
                                    "expect data panels.isPlayAnction = 0\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        EXPECT_DOUBLE_EQ(r.dump["gameData"]["zuanShi"].get<double>(), c.zuanShi);
        EXPECT_EQ(r.dump["gameData"]["giftCount"], 2) << "advert gifts are not counted";
    }
}

TEST(GiftE2e, TheAmountIsFixedWhenTheGiftOpens) {
    struct Case {
        const char* name;
        int start;
        int meanwhile;  // credited after the panel opened, before the claim
    };
    // Were the amount worked out again at the claim, the raised balances would pay 1330 and 6 or 9.
    const Case cases[] = {
        {"balance unchanged", 5000, 0},
        {"balance raised before the claim", 5000, 1000},
        // from 9800 a gift is three level payments instead
        {"high balance", 9800, 0},
        {"high balance raised before the claim", 9800, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        std::string script = Start(c.start) + "open UIGift2_Rs\nwait 3\n";
        if (c.start == 5000) script += "expect node " + kGift + "countNode/willGet text \"+1660\"\n";
        if (c.meanwhile > 0) script += "reward diamond " + std::to_string(c.meanwhile) + "\nwait 3\n";
        const RunResult r = h.Run(EconomyOn(h), script + "tap " + kGift + "btnClaim\nwait 4\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        const double amount = r.dump["gameData"]["zuanShi"].get<double>() - c.start - c.meanwhile;
        if (c.start == 5000) {
            EXPECT_DOUBLE_EQ(amount, 1660.0);
        } else {
            // 200 missing over a divisor of 15 to 25, floored: 8 to 13 diamonds a level
            EXPECT_EQ(static_cast<int>(amount) % 3, 0) << amount;
            EXPECT_GE(amount, 24.0);
            EXPECT_LE(amount, 39.0);
            EXPECT_EQ(r.dump["gameData"]["isFistLevelDiamond"], true) << "a gift leaves the first payment due";
        }
        EXPECT_EQ(r.dump["gameData"]["giftCount"], 1);
    }
}

TEST(GiftE2e, TheFlyingGiftOpensTheGiftPanelWhenTappedAndFliesAwayUnpaidOtherwise) {
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"tapped", "wait 2\ntap " + kFlying +
                       "\nframes 20\nexpect panel UIGift_Rs closed\nexpect panel UIGift2_Rs open\nwait 3\n"},
        {"left alone",
         "wait 10.9\nexpect panel UIGift_Rs open\nwait 0.3\nexpect panel UIGift_Rs closed\n"
         "expect panel UIGift2_Rs closed\n"},
        // the draw holds the flight for as long as it is open, so the gift outlives its 11 s
        {"held by the draw",
         "wait 1\nopen UIDiamondMore_Rs callback\nwait 15\nexpect panel UIGift_Rs open\n"
         "tap GameScene(Clone)/UIRoot/MiddleRoot/UIDiamondMore_Rs/content/btnMore\nwait 9\n"
         "expect panel UIDiamondMore_Rs closed\nexpect panel UIGift_Rs open\n"
         "wait 11\nexpect panel UIGift_Rs closed\n"},
        // so does the rating prompt, whose close button only grows in after 5 s
        {"held by the rating prompt",
         "wait 1\nopen UIFiveStar_Rs\nwait 15\nexpect panel UIGift_Rs open\n"
         "tap GameScene(Clone)/UIRoot/MiddleRoot/UIFiveStar_Rs/content/btnClose\nwait 1\n"
         "expect panel UIFiveStar_Rs closed\nexpect panel UIGift_Rs open\nwait 10\nexpect panel UIGift_Rs closed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const RunResult r = h.Run(
            EconomyOn(h), Start(0) + "open UIGift_Rs\n" + c.script + "expect data panels.isPlayAnction = 0\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        if (std::string(c.name) == "left alone") {
            EXPECT_DOUBLE_EQ(r.dump["gameData"]["zuanShi"].get<double>(), 0.0);
        }
    }
}

TEST(GiftE2e, AutoplayAnswersAGiftPanelOpenedMidLevelAndPlaysOn) {
    Harness h;
    // Opened before the first level is built, the panel stands over the maze when play begins: autoplay takes the
    // free gift as a player would, then plays the levels.
    const RunResult r = h.Run(EconomyOn(h, {"--autoplay", "3"}), "frames 1\nopen UIGift2_Rs\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::size_t pressed = r.out.find("autoplay: pressed " + kGift + "btnClaim");
    ASSERT_NE(pressed, std::string::npos) << r.out;
    EXPECT_LT(pressed, r.out.find("autoplay: level 1 ")) << r.out;
    EXPECT_NE(r.out.find("autoplay: 3 of 3 levels won"), std::string::npos) << r.out;
    EXPECT_EQ(r.dump["gameData"]["giftCount"], 1);
}

}  // namespace gift_e2e
