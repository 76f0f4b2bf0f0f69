// Keys on panels, as a keyboard or pad player uses them: Enter presses what is on screen, never a copy of the
// button on a carousel page beside the window nor a button shrunk away.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace panel_keys_e2e {

const std::string kSkins = "GameScene(Clone)/UIRoot/MainRoot/UISkinExchange_Rs/content/";

std::vector<std::string> EconomyOn(Harness& h) {
    const std::string flags = h.Path("force.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true})";
    return {"--debug-config", flags, "--seed", "3", "--clock", "2026-12-23T09:00:00"};
}

std::string ShownText(const RunResult& r, const std::string& path) {
    for (const auto& t : r.dump["texts"])
        if (t.value("path", std::string()) == path) return t.value("text", std::string());
    return {};
}

TEST(PanelKeysE2e, EnterOnTheSkinScreenAsksPiecesForTheFirstSkinOfThePageShown) {
    struct Case {
        const char* name;
        std::string beforeEnter;  // script lines after the screen opened
        const char* page;         // the page on screen when Enter is pressed
    };
    const Case cases[] = {
        {"the page shown at opening", "", "page1"},
        {"the first game's tab chosen", "tap " + kSkins + "btnParent/btnGameOne\nwait 1.5\n", "page0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const std::string card = kSkins + "pageParent/" + c.page + "/Viewport/pageOne/card0/";
        const RunResult r = h.Run(EconomyOn(h), PassFirstEntry() +
                                                    "tap GameScene(Clone)/UIRoot/MainRoot/UIGameTop_Rs/topNode/"
                                                    "btnRedeem\nwait 2\n" +
                                                    c.beforeEnter +
                                                    "key enter\nwait 2\n"
                                                    "expect panel UIMorePieces_Rs focused\n"
                                                    "advert next reward\n"
                                                    "key enter\nwait 2\n"
                                                    "expect panel UIMorePieces_Rs closed\n"
                                                    "expect node " +
                                                    card + "btnClaim/cdTime active\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        const std::string shown = ShownText(r, card + "hasDirectNode/title");
        ASSERT_FALSE(shown.empty());
        std::vector<std::string> watched;
        for (const auto& [skin, count] : r.dump["gameData"]["dicSkinCount"].items())
            if (count.value("hasAdCount", 0) > 0) watched.push_back(skin);
        EXPECT_EQ(watched, std::vector<std::string>{shown});
    }
}

// The chests' continue waits shrunk to nothing until it is offered: Enter opens a free chest instead of leaving,
// and once the continue shows, Esc leaves through it.
TEST(PanelKeysE2e, EnterOnTheChestsOpensAFreeChestAndPaysItThenEscLeaves) {
    Harness h;
    const RunResult r = h.Run(EconomyOn(h), PassFirstEntry() +
                                                "open UIBonus_Rs\nwait 2\n"
                                                "key enter\nwait 4\n"
                                                "expect panel UIBonus_Rs open\n"
                                                "expect panel UICongrats_Rs focused\n"
                                                "key enter\nwait 4\n"
                                                "expect panel UICongrats_Rs closed\n"
                                                // the other chests now need an advert: Esc takes the continue
                                                "key escape\nwait 2\n"
                                                "expect panel UIBonus_Rs closed\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_GT(r.dump["gameData"]["zuanShi"].get<double>(), 0.0);
}

}  // namespace panel_keys_e2e
