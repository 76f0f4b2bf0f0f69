// The skin screen through its real buttons: from the top bar's redeem entry to pieces credited by a watched
// advert, the five-minute rest after it, and the daily limit that outlasts the rest.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"
#include "engine/PlayerPrefs.h"

namespace skin_exchange_e2e {

// The top bar's skin button takes turns with the redeem button; 600 frames in, it is the one shown.
const std::string kRedeem = "GameScene(Clone)/UIRoot/MainRoot/UIGameTop_Rs/topNode/btnRedeem";
// The second chosen game's page shows first; card1 is that game's second skin.
const std::string kCard =
    "GameScene(Clone)/UIRoot/MainRoot/UISkinExchange_Rs/content/pageParent/page1/Viewport/pageOne/card1/";
// Ends with a slash, as kCard does, so a child's name can be appended directly.
const std::string kPieces = "GameScene(Clone)/UIRoot/MiddleRoot/UIMorePieces_Rs/content/";

// Both runs of a test get the same seed and clock. The second run therefore falls on the same day
// as the one that made the record, and the seeded advert count is not met by a change of day.
std::vector<std::string> EconomyOn(Harness& h) {
    const std::string flags = h.Path("force.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program is started with its path.
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    return {"--debug-config", flags, "--seed", "3", "--clock", "2026-12-23T09:00:00"};
}

// A first run makes the record; then the games 1, 3, 5 are chosen (card1 is then Ruby Streak, grade A), the guide
// is done and the edit applied, as an earlier session would have left them.
void StartWithChoice(Harness& h, const std::function<void(nlohmann::json&)>& edit) {
    // The store is opened below only after this run has ended, and the edit builds on the record
    // the program wrote itself.
    const RunResult first = h.Run(EconomyOn(h), "frames 60\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(engine::PlayerPrefs::Open(h.Path("prefs.sqlite")));
    // The whole record is one JSON text under a single key. If the key is missing, "{}" still
    // parses and the assignments below add their fields to an empty object.
    nlohmann::json record = nlohmann::json::parse(engine::PlayerPrefs::GetString("LocalData", "{}"));
    record["arrSelectSkinId"] = {1, 3, 5};
    record["hasGuide"] = 1;
    // Runs after the defaults, so an edit may override them. A test without changes passes
    // nullptr, which makes an empty function that tests false here.
    if (edit) edit(record);
    engine::PlayerPrefs::SetString("LocalData", record.dump());
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Closed before the caller starts the program on the same store.
    engine::PlayerPrefs::Close();
}

// Counts requests, not rewards: an advert that was closed early is included. Entries without one
// of the two keys read as an empty string and are passed over.
int SkinAdverts(const RunResult& r, const std::string& request) {
    int n = 0;
    for (const auto& a : r.dump["adverts"])
        if (a.value("adsType", std::string()) == "getExtraSkin" && a.value("request", std::string()) == request) ++n;
    return n;
}

TEST(SkinExchangeE2e, FromTheRedeemButtonAWatchedAdvertCreditsPiecesAndTheCardRestsFiveMinutes) {
    Harness h;
    StartWithChoice(h, nullptr);
    const RunResult r = h.Run(EconomyOn(h), "frames 600\ntap " + kRedeem +
                                                "\nwait 2\n"
                                                "expect panel UISkinExchange_Rs open\n"
                                                "expect node " +
                                                kCard + "progressText text \"0/75\"\n" + "tap " + kCard +
                                                "btnClaim\nwait 2\n"
                                                "expect panel UIMorePieces_Rs focused\n"
                                                // closed early: nothing is credited and the offer stays
                                                "advert next closed\n"
                                                "tap " +
                                                kPieces + "btnClaim\nwait 1\n" +
                                                "expect panel UIMorePieces_Rs open\n"
                                                "tap " +
                                                kPieces + "btnClaim\nwait 2\n" +
                                                "expect panel UIMorePieces_Rs closed\n"
                                                "expect node " +
                                                kCard + "btnClaim/cdTime active\n" + "expect node " + kCard +
                                                "btnClaim/Text inactive\n"
                                                "wait 300\n"
                                                "expect node " +
                                                kCard + "btnClaim/cdTime inactive\n" + "tap " + kCard +
                                                "btnClaim\nwait 2\n"
                                                "expect panel UIMorePieces_Rs open\n"
                                                "expect data panels.isPlayAnction = 0\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const auto& skin = r.dump["gameData"]["dicSkinCount"]["Ruby Streak"];
    EXPECT_EQ(skin["hasAdCount"], 1) << "the advert closed early counts for nothing";
    EXPECT_GT(skin["count"].get<double>(), 0.0);
    EXPECT_LT(skin["count"].get<double>(), 75.0);
    EXPECT_GT(skin["startTime"].get<double>(), 0.0);
    EXPECT_EQ(SkinAdverts(r, "OnAdClick"), 2) << r.dump["adverts"].dump();
}

TEST(SkinExchangeE2e, AfterTheFifthAdvertOfTheDayTheCardStaysGreyPastTheRest) {
    Harness h;
    StartWithChoice(h, [](nlohmann::json& record) {
        record["dicSkinCount"]["Ruby Streak"] = {{"count", 12.5}, {"startTime", 0.0}, {"hasAdCount", 4}};
    });
    const RunResult r = h.Run(EconomyOn(h), "frames 600\ntap " + kRedeem + "\nwait 2\ntap " + kCard +
                                                "btnClaim\nwait 2\ntap " + kPieces +
                                                "btnClaim\nwait 2\n"
                                                "expect panel UIMorePieces_Rs closed\n"
                                                "wait 301\n"
                                                "expect node " +
                                                kCard + "btnClaim/Text active\n" + "expect node " + kCard +
                                                "btnClaim/cdTime inactive\n" + "tap " + kCard + "btnClaim\n");
    // The last tap is refused: the greyed button takes no press.
    EXPECT_EQ(r.exitCode, 1) << r.err << r.out;
    EXPECT_NE((r.out + r.err).find("not interactable"), std::string::npos) << r.out;
    EXPECT_EQ(SkinAdverts(r, "OnAdClick"), 1);
    EXPECT_EQ(r.dump["gameData"]["dicSkinCount"]["Ruby Streak"]["hasAdCount"], 5);
}

}  // namespace skin_exchange_e2e
