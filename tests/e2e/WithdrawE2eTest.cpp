// Redeeming on the real program, through the buttons a player presses: from the top bar to placed orders, the
// debug buttons that move them on, and a speed-up advert paid to the order whose button was pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace {

const std::string kRoot = "GameScene(Clone)/UIRoot/";
const std::string kPanel = kRoot + "MainRoot/UIWithdraw_Rs/content/";
const std::string kPage = kPanel + "pageParent/page/scroll/Viewport/Content/";
const std::string kRows = kPage + "orders/";
const std::string kId = kRoot + "MiddleRoot/UIEnterID_Rs/content/";
const std::string kTip = kRoot + "MiddleRoot/UIOrderTip_Rs/content/";
const std::string kPlayerId = "PX-4417-redeem";

// The first tab's page (its game is the first chosen, 3 on a fresh record), its diamond redeem, the player ID,
// and the confirmation closed by `close` (a tap PATH or a key line).
std::string PlaceOrder(const std::string& close) {
    return "tap " + kPage + "diamondNode/card/btnChange\nwait 1.5\nexpect panel UIEnterID_Rs focused\n" + "type " +
           kId + "input " + kPlayerId + "\ntap " + kId + "btnSubmit\nwait 2\nexpect panel UIOrderTip_Rs focused\n" +
           close + "\nwait 1.5\nexpect panel UIOrderTip_Rs closed\n";
}

std::string Repeat(int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\nwait 0.3\n";
    return out;
}

TEST(Withdraw, OrdersPlacedThroughTheButtonsTakeTheirPriceAndASpeedUpPaysThePressedOrder) {
    Harness h;
    const std::string flags = h.Path("debug.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true, "isTestForceBtn": true})";
    const std::string script =
        // a build with the game choice asks for it first; closing it leaves the default choice to the panel
        "wait 8\nclose UIChooseGame_Rs\nwait 8\nreward diamond 20000\nwait 5\n"
        "tap " +
        kRoot + "MainRoot/UIGameTop_Rs/topNode/zuanShi\nwait 1.5\nexpect panel UIWithdraw_Rs focused\n" + "tap " +
        kPanel + "btnParent/btnGameOne\nwait 1\n" +
        // an empty ID is refused and the panel stays
        "tap " + kPage + "diamondNode/card/btnChange\nwait 1.5\ntap " + kId +
        "btnSubmit\nwait 1\nexpect panel UIEnterID_Rs focused\ntap " + kId + "btnClose\nwait 1.5\n" +
        PlaceOrder("key back") + "expect data gameData.zuanShi = 10000\n" +
        // the first order to yellow: 50 adverts (10 x 5 off its baseline)
        Repeat(10, "tap " + kRows + "order_red/addRedAdCount") + "wait 1.2\nexpect node " + kRows +
        "order_yellow active\n" + PlaceOrder("tap " + kTip + "btnOk") + "expect data gameData.zuanShi = 0\n" +
        Repeat(10, "tap " + kRows + "order_red/addRedAdCount") +
        "wait 1.2\n"
        // the newest order's row comes first: its speed-up is the one pressed
        "advert next reward\ntap " +
        kRows + "order_yellow/btnAdSub\nwait 3\n";
    const RunResult r = h.Run({"--debug-config", flags, "--seed", "5", "--clock", "2026-12-23T09:00:00"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const nlohmann::json& orders = r.dump["gameData"]["dicGameOrderData"]["3"];
    ASSERT_EQ(orders.size(), 2u);
    for (const auto& o : orders) EXPECT_EQ(o["state"], 1);  // yellow
    EXPECT_EQ(orders[0]["hasAdCount"], 0);
    EXPECT_LT(orders[0]["hasTime"].get<double>(), 3600.0);
    EXPECT_EQ(orders[1]["hasAdCount"], 1);
    EXPECT_GE(orders[1]["hasTime"].get<double>(), 3600.0);
    EXPECT_EQ(r.dump["gameData"]["zuanShi"], 0.0);

    std::vector<std::string> events;
    for (const auto& e : r.dump["analytics"]["events"]) events.push_back(e["name"].get<std::string>());
    for (const char* name : {"s_redeem", "c_redeem", "gb08_cash11", "gb10_cash21", "gb08_cash12", "gb08_cash13"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;

    std::ifstream in(h.Path("tintmaze.log"));
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log.find(kPlayerId), std::string::npos) << "the player ID reached the log";
}

TEST(Withdraw, TypeNamesTheFieldItCouldNotFill) {
    struct Case {
        const char* name;
        std::string line;
        const char* found;
    };
    const Case cases[] = {
        {"missing node", "type Nowhere/input 123", "expected a node at Nowhere/input, found none"},
        {"not a field", "type " + kRoot + "PopRoot/UIEffect_Rs 123", "found a node without one"},
        {"no path", "type", "type PATH [TEXT], found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const RunResult r = h.Run({"--seed", "5"}, "wait 1\n" + c.line + "\n");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE((r.out + r.err).find(c.found), std::string::npos) << r.out << r.err;
    }
}

}  // namespace
