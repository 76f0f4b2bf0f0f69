// The economy guide on the real program, driven through the real buttons: a later start with skins chosen and
// the guide not done opens it on the top bar's diamond counter; a guide left mid-way starts over.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"
#include "engine/PlayerPrefs.h"

namespace {

const std::string kUi = "GameScene(Clone)/UIRoot/";
const std::string kGuide = kUi + "TipRoot/UIGuide_Rs/";
const std::string kTop = kUi + "MainRoot/UIGameTop_Rs/";

std::vector<std::string> EconomyOn(Harness& h) {
    const std::string flags = h.Path("debug_on.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true, "isRateForceOpen": false, "isTestForceBtn": false})";
    return {"--debug-config", flags, "--seed", "5"};
}

// A player who has chosen the outside games but not finished the guide, as a first session leaves them.
void ChooseGamesWithoutTheGuide(Harness& h) {
    ASSERT_EQ(h.Run(EconomyOn(h), "wait 16\n").exitCode, 0);
    ASSERT_TRUE(engine::PlayerPrefs::Open(h.Path("prefs.sqlite")));
    nlohmann::json record = nlohmann::json::parse(engine::PlayerPrefs::GetString("LocalData", "{}"));
    record["arrSelectSkinId"] = nlohmann::json::array({1, 2, 3});
    record["hasGuide"] = 0;
    engine::PlayerPrefs::SetString("LocalData", record.dump());
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Close();
}

int CountEvents(const RunResult& r, const std::string& name) {
    int n = 0;
    for (const auto& e : r.dump["analytics"]["events"]) n += e.value("name", "") == name ? 1 : 0;
    return n;
}

TEST(GuideE2e, AGuideLeftMidWayStartsAgainAtStepOneOnTheNextStart) {
    Harness h;
    ChooseGamesWithoutTheGuide(h);
    const std::string stepOne =
        "wait 16\n"
        "expect panel UIGuide_Rs open\n"
        "expect node " +
        kGuide + "content/zuanShi active\n";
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
    EXPECT_EQ(CountEvents(again, "guide_01"), 1);
    EXPECT_EQ(again.dump["gameData"]["hasGuide"], 0);
}

}  // namespace
