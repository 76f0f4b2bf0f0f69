// The whole redeem path of a new player on the real program, through the buttons a player presses: the game
// choice, the big gift, the guide, a level won, diamonds from the tester's menu, an order placed with a player ID,
// then moved red -> yellow -> green by watched adverts (a skip, a speed-up) and the tester's buttons, and its queue
// falling with the clock and holding when the clock is set back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace redeem_path_e2e {

const std::string kUi = "GameScene(Clone)/UIRoot/";
const std::string kChoose = kUi + "MiddleRoot/UIChooseGame_Rs/content/";
const std::string kGuide = kUi + "TipRoot/UIGuide_Rs/";
const std::string kDraw = kUi + "MiddleRoot/UIDiamondMore_Rs/content/";
const std::string kMenu = kUi + "TestUi_Rs/";
const std::string kPanel = kUi + "MainRoot/UIWithdraw_Rs/content/";
const std::string kPage = kPanel + "pageParent/page/scroll/Viewport/Content/";
const std::string kRows = kPage + "orders/";
const std::string kId = kUi + "MiddleRoot/UIEnterID_Rs/content/";
const std::string kTip = kUi + "MiddleRoot/UIOrderTip_Rs/content/";
const std::string kQueue = kRows + "order_green/queue";
const std::string kScene = kUi + "MainRoot/GameScene/";

std::string Repeat(int n, const std::string& lines) {
    std::string out;
    for (int i = 0; i < n; ++i) out += lines;
    return out;
}

std::string QueueText(const nlohmann::json& dump) {
    for (const auto& t : dump["texts"])
        if (t["path"] == kQueue) return t["text"].get<std::string>();
    return "";
}

// The first two steps of the path: the choice of the first game, then the big gift claimed (2000 diamonds).
const std::string kChooseAndGift =
    "wait 8\nexpect panel UIChooseGame_Rs focused\n"
    "tap " +
    kChoose +
    "games/game1/choose/btnGameType\nwait 0.5\n"
    "tap " +
    kChoose +
    "btnContent/btnSunmit\nwait 1.5\n"
    "expect panel UIChooseGame_Rs closed\nexpect panel UIDiamond_Rs focused\n"
    "expect data gameData.arrSelectSkinId = [1,3,5]\n"
    "tap " +
    kUi +
    "MiddleRoot/UIDiamond_Rs/content/btnClaim\nwait 4\n"
    "expect panel UIDiamond_Rs closed\nexpect data gameData.zuanShi = 2000\n";

// The claim hands over to the guide: the top bar's counter, then the withdraw panel's four marks, then back.
const std::string kGuideSteps =
    "wait 4\nexpect panel UIGuide_Rs open\nexpect data gameData.hasGuide = 0\n"
    "tap " +
    kGuide + "content/zuanShi\nwait 1\nexpect panel UIWithdraw_Rs open\n" +
    Repeat(4, "tap " + kGuide + "mask\nframes 2\n") + "expect node " + kGuide +
    "content/btnBack active\n"
    "tap " +
    kGuide +
    "content/btnBack\nwait 1.5\n"
    "expect data gameData.hasGuide = 1\nexpect panel UIGuide_Rs closed\n"
    "expect panel UIWithdraw_Rs closed\n";

// Level 1 in three hinted swipes; its draw's first free spin pays ten times 150.
const std::string kPlay = Repeat(3, "hint\nswipe hint\nwait 1\n") +
                          "wait 5\nexpect panel UIDiamondMore_Rs focused\ntap " + kDraw +
                          "btnMore\nwait 10\n"
                          "expect data maze.level = 1\nexpect data gameData.zuanShi = 3500\n";

// The rest up to the price, typed into the tester's menu.
const std::string kDiamonds = "tap " + kMenu +
                              "strip/btnTest\nwait 0.5\n"
                              "type " +
                              kMenu +
                              "body/content/parent/添加钻石/Input 6500\n"
                              "tap " +
                              kMenu +
                              "body/content/parent/添加钻石/添加钻石\nwait 3\n"
                              "expect data gameData.zuanShi = 10000\n";

const std::string kPlaceOrder = "tap " + kUi +
                                "MainRoot/UIGameTop_Rs/topNode/zuanShi\nwait 1.5\n"
                                "expect panel UIWithdraw_Rs focused\n"
                                "tap " +
                                kPanel +
                                "btnParent/btnGameOne\nwait 1\n"
                                "tap " +
                                kPage +
                                "diamondNode/card/btnChange\nwait 1.5\n"
                                "expect panel UIEnterID_Rs focused\n"
                                "type " +
                                kId + "input PX-4417\ntap " + kId +
                                "btnSubmit\nwait 2\n"
                                "expect panel UIOrderTip_Rs focused\n"
                                "expect data gameData.zuanShi = 10000\n"
                                "tap " +
                                kTip +
                                "btnOk\nwait 1.5\nexpect panel UIOrderTip_Rs closed\n"
                                "expect data gameData.zuanShi = 0\n"
                                "expect node " +
                                kRows +
                                "order_red active\n"
                                "expect node " +
                                kRows + "order_red/progress/Image/Text text \"0/50\"\n";

// A watched advert counts: the panel closed, the next level's skip, its draw's free spin, the panel again.
const std::string kWatchedAdvert =
    "tap " + kPanel +
    "topNode/btnBack\nwait 1.5\nexpect panel UIWithdraw_Rs closed\nwait 6\n"
    "advert next reward\ntap " +
    kScene +
    "bottom/SkipBtn\nwait 5\n"
    "expect panel UIDiamondMore_Rs focused\ntap " +
    kDraw +
    "btnMore\nwait 10\n"
    "expect data maze.level = 2\nwait 3\nexpect data panels.isPlayAnction = 0\n"
    "tap " +
    kUi +
    "MainRoot/UIGameTop_Rs/topNode/zuanShi\nwait 1.5\nexpect panel UIWithdraw_Rs focused\n"
    "tap " +
    kPanel +
    "btnParent/btnGameOne\nwait 1\n"
    "expect node " +
    kRows + "order_red/progress/Image/Text text \"1/50\"\n";

// Each debug press counts five adverts more off the order's baseline: with the watched one, ten pass fifty.
const std::string kAdverts = Repeat(9, "tap " + kRows + "order_red/addRedAdCount\nwait 0.3\n") +
                             "wait 1\nexpect node " + kRows +
                             "order_red/progress/Image/Text text \"46/50\"\n"
                             "tap " +
                             kRows +
                             "order_red/addRedAdCount\nwait 1.2\n"
                             "expect node " +
                             kRows +
                             "order_red inactive\n"
                             "expect node " +
                             kRows +
                             "order_yellow active\n"
                             "expect node " +
                             kRows +
                             "order_yellow/btnAdSub/Text text \"20/20\"\n"
                             "expect data gameData.dicGameOrderData.1.0.state = 1\n";

// A watched speed-up takes an hour off and one of the twenty; five +5 h presses pass the 24 hours of play.
const std::string kWaiting = "advert next reward\ntap " + kRows +
                             "order_yellow/btnAdSub\nwait 3\n"
                             "expect node " +
                             kRows +
                             "order_yellow/btnAdSub/Text text \"19/20\"\n"
                             "expect node " +
                             kRows +
                             "order_yellow/time/time text \"22:59:56\"\n"
                             "expect data gameData.dicGameOrderData.1.0.hasAdCount = 1\n" +
                             Repeat(5, "tap " + kRows + "order_yellow/addYellowTime\nwait 0.3\n") +
                             "wait 1.2\nexpect node " + kRows +
                             "order_yellow inactive\n"
                             "expect node " +
                             kRows +
                             "order_green active\n"
                             "expect data gameData.dicGameOrderData.1.0.state = 2\n";

// The queue shrinks along the day's table as the clock runs on, and holds when the clock is set back.
const std::string kQueueFalls = "expect node " + kQueue +
                                " text \"Your current queue position is:  <color=#00AB02>7984</color>\"\n"
                                "clock +1d\nwait 1.2\n"
                                "expect node " +
                                kQueue + " text \"Your current queue position is:  <color=#00AB02>6547</color>\"\n" +
                                "clock 2026-12-23T09:00:00\nwait 1.2\n"
                                "expect node " +
                                kQueue + " text \"Your current queue position is:  <color=#00AB02>6547</color>\"\n";

TEST(RedeemPathE2e, ANewPlayerChoosesGamesFollowsTheGuidePlaysAndRedeemsUpToTheQueue) {
    Harness h;
    const std::string flags = h.Path("debug.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true, "isTestForceBtn": true})";
    const std::string script = kChooseAndGift + kGuideSteps + kPlay + kDiamonds + kPlaceOrder + kWatchedAdvert +
                               kAdverts + kWaiting + kQueueFalls;
    const RunResult r = h.Run({"--debug-config", flags, "--seed", "5", "--clock", "2026-12-23T09:00:00"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const nlohmann::json& orders = r.dump["gameData"]["dicGameOrderData"]["1"];
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["state"], 2);
    EXPECT_FALSE(orders[0]["isLevel"].get<bool>());
    EXPECT_EQ(QueueText(r.dump), "Your current queue position is:  <color=#00AB02>6547</color>");
}

}  // namespace redeem_path_e2e
