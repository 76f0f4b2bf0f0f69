// The tester's menu and the game screen's test row on the real program: shown only with isTestForceBtn, each
// command driven through `type` and `tap` (or the keys) and checked in the state dump.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace test_menu_e2e {

const std::string kMenu = "GameScene(Clone)/UIRoot/TestUi_Rs/";
const std::string kToggle = kMenu + "strip/btnTest";
const std::string kBody = kMenu + "body";
const std::string kLanguageLabel = kMenu + "strip/language/Text";
const std::string kLanguageRow = kMenu + "body/content/languageRow/";
const std::string kTestRow = "GameScene(Clone)/UIRoot/MainRoot/GameScene/test/";
// Past the loading panel: the game screen is up and the level plays.
const std::string kInGame = "wait 8\n";

std::string Button(const std::string& command) {
    return kMenu + "body/content/parent/" + command + "/" + command;
}

// Opens the menu, types the number (none: the field is left as it is) and presses the command.
std::string Press(const std::string& command, const std::string& number = "") {
    std::string s = "tap " + kToggle + "\nwait 0.5\n";
    if (!number.empty())
        s += "type " + kMenu + "body/content/parent/" + command + "/Input" + (number == "<empty>" ? "" : " " + number) +
             "\n";
    return s + "tap " + Button(command) + "\nwait 0.5\n";
}

// The flag, and the economy off (the empty SDK stand-in): a first start with the economy on stops at its own
// first-entry panels, which these runs are not about. The commands work either way; the switch turns it on.
std::vector<std::string> Flagged(Harness& h, std::vector<std::string> more = {}) {
    const std::string flags = h.Path("debug_test.json");
    std::ofstream(flags) << R"({"isTestForceBtn": true})";
    std::vector<std::string> args = {"--debug-config", flags, "--seed", "5", "--proxy", "empty"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string RunLog(const Harness& h) {
    std::ifstream in(h.Path("tintmaze.log"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ShowsText(const nlohmann::json& dump, const std::string& fragment) {
    for (const auto& t : dump["texts"])
        if (t["text"].get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
}

TEST(TestMenu, NeverShowsWithoutTheFlag) {
    Harness h;
    const RunResult r =
        h.Run({"--seed", "5"}, kInGame + "expect node " + kMenu + " inactive\nexpect node " + kTestRow +
                                   " inactive\nkey tab\nwait 0.5\nexpect node " + kBody + " inactive\n");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_FALSE(ShowsText(r.dump, "multi-"));
}

TEST(TestMenu, WithTheFlagItsLanguageLabelAndTheGameScreensTestRowShow) {
    struct Case {
        std::vector<std::string> args;
        const char* label;  // the run's language, chosen after the scene was built
    };
    const Case cases[] = {{{}, "multi-en"}, {{"--lang", "ja"}, "multi-ja"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Harness h;
        const RunResult r = h.Run(Flagged(h, c.args), kInGame + "expect node " + kLanguageLabel + " text \"" + c.label +
                                                          "\"\nexpect node " + kBody + " inactive\nexpect node " +
                                                          kTestRow + " active\n");
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_TRUE(ShowsText(r.dump, c.label));
    }
}

TEST(TestMenu, EachCommandDoesItsJobAndClosesTheMenu) {
    struct Case {
        const char* name;
        std::string script;  // after the game screen is up
        std::string logged;  // a line the run must log, "" none
    };
    const std::string fromLevel5 = Press("选关", "5") + "wait 2\nexpect data level = 5\n";
    const Case cases[] = {
        {"level cut to a whole number", Press("选关", "12.7") + "wait 2\nexpect data level = 12\n", ""},
        {"empty level input", fromLevel5 + Press("选关", "<empty>") + "wait 2\nexpect data level = 0\n", ""},
        {"level text not a number", fromLevel5 + Press("选关", "-") + "wait 2\nexpect data level = 0\n",
         "TESTUI: '-' is not a number, 0 used"},
        {"negative level", fromLevel5 + Press("选关", "-4") + "wait 2\nexpect data level = 0\n",
         "is below the first, level 0 used"},
        {"level past an int", Press("选关", "99999999999") + "wait 2\nexpect data level = 2147483646\n",
         "is past the last, level 2147483646 used"},
        {"diamonds fly in and the row remembers the number",
         Press("添加钻石", "500") + "wait 3\nexpect data gameData.zuanShi = 500.0\ntap " + kToggle +
             "\nwait 0.5\nexpect node " + Button("添加钻石") + "/Text text \"添加钻石:500\"\ntap " + kMenu +
             "body/content/close\nwait 0.5\n",
         ""},
        {"coins", Press("添加金币", "300") + "expect data gameData.jinBi = 300.0\n", ""},
        {"negative coins refused", Press("添加金币", "-300") + "expect data gameData.jinBi = 0.0\n",
         "TESTUI: coin amount -300 refused, nothing added"},
        {"diamond draw", Press("钻石抽奖", "3") + "expect panel UIDiamondMore_Rs open\n", ""},
        {"chest", Press("宝箱") + "expect panel UIBonus_Rs open\n", ""},
        {"chest reward", Press("宝箱打开的奖励") + "expect panel UICongrats_Rs open\n", ""},
        {"big gift", Press("大礼包") + "expect panel UIDiamond_Rs open\n", ""},
        {"agreement", Press("同意协议界面") + "expect panel UIAgree_Rs open\n", ""},
        {"rating", Press("五星好评") + "expect panel UIFiveStar_Rs open\n", ""},
        // panels a run with the economy off never opens by itself
        {"game choice",
         "expect panel UIChooseGame_Rs closed\n" + Press("选择游戏") + "expect panel UIChooseGame_Rs focused\n", ""},
        {"flying gift", "expect panel UIGift_Rs closed\n" + Press("礼包飞行") + "expect panel UIGift_Rs open\n", ""},
        {"guide", "expect panel UIGuide_Rs closed\n" + Press("新手引导") + "expect panel UIGuide_Rs open\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const RunResult r = h.Run(Flagged(h), kInGame + c.script + "expect node " + kBody + " inactive\n");
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        if (!c.logged.empty()) {
            EXPECT_NE(RunLog(h).find(c.logged), std::string::npos) << RunLog(h);
        }
    }
}

TEST(TestMenu, SkinTestProducesPiecesForTheChosenGames) {
    Harness h;
    // Switching the economy on (and off again) gives a player without a game choice the default one.
    const std::string choose =
        Press("网赚开关") + "tap " + Button("网赚开关") + "\nwait 0.5\nexpect data economyOn = false\n";
    const RunResult r = h.Run(Flagged(h), kInGame + choose + Press("获取皮肤测试*10"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    ASSERT_TRUE(r.dump["gameData"]["dicSkinCount"].is_object()) << r.dump["gameData"].dump();
    EXPECT_FALSE(r.dump["gameData"]["dicSkinCount"].empty());
}

TEST(TestMenu, EconomySwitchForcesTheOppositeThenInvertsAndOnlyTheFirstPressKeepsTheMenuOpen) {
    Harness h;
    // The economy starts off, so the first press must turn it on.
    const std::string script = kInGame + "expect data economyOn = false\n" + Press("网赚开关") +
                               "expect data economyOn = true\nexpect panel UIGameTop_Rs open\nexpect node " + kBody +
                               " active\ntap " + Button("网赚开关") +
                               "\nwait 0.5\nexpect data economyOn = false\nexpect panel UIGameTop_Rs closed\n"
                               "expect node " +
                               kBody + " inactive\n";
    const RunResult r = h.Run(Flagged(h), script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(TestMenu, LanguageButtonCyclesThroughTheFifteenCodesAndTheDropDownPicksOne) {
    std::string cycle = "tap " + kToggle + "\nwait 0.5\ntap " + kLanguageRow + "btnLanguage\nwait 0.5\n" +
                        "expect data curLanguage = es\nexpect node " + kLanguageLabel + " text \"multi-es\"\n";
    for (int i = 1; i < 15; ++i) cycle += "tap " + kLanguageRow + "btnLanguage\nwait 0.3\n";
    cycle += "expect data curLanguage = en\n";
    // The drop-down is no button: a press and release on the spot opens it.
    const std::string pick = "drag " + kLanguageRow + "chooseLanguage 0 0 1\nwait 0.2\ntap " + kLanguageRow +
                             "chooseLanguage/Template/ja\nwait 0.2\nexpect data curLanguage = ja\n"
                             "expect pref Language = ja\nexpect node " +
                             kLanguageLabel + " text \"multi-ja\"\n";
    Harness h;
    const RunResult r = h.Run(Flagged(h), kInGame + cycle + pick);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(RunLog(h).find("multi-ja"), std::string::npos);
}

// Every label follows a language switch at once, the level caption with them: it is built from a text and the
// level's number, not a text of its own.
TEST(TestMenu, TheLevelCaptionChangesLanguageWithEveryOtherLabel) {
    const std::string caption = "GameScene(Clone)/UIRoot/MainRoot/GameScene/topNode/LevelText/LevelId";
    const std::string script = kInGame + "expect node " + caption + " text \"LEVEL  1\"\ntap " + kToggle +
                               "\nwait 0.5\ntap " + kLanguageRow + "btnLanguage\nwait 0.5\n" +
                               "expect data curLanguage = es\nexpect node " + caption + " text \"NIVEL  1\"\n";
    Harness h;
    const RunResult r = h.Run(Flagged(h), script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(TestMenu, KeysAndPadOpenChooseAndPress) {
    struct Case {
        const char* name;
        std::string open, down, press, close;
    };
    const Case cases[] = {
        {"keyboard", "key tab", "key down", "key enter", "key escape"},
        {"pad", "key pad_x", "key pad_down", "key pad_a", "key pad_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Down twice: past the first row's number field to the chest row's button.
        const std::string script = kInGame + c.open + "\nwait 0.2\nexpect node " + kBody + " active\n" + c.close +
                                   "\nwait 0.2\nexpect node " + kBody + " inactive\n" + c.open + "\nwait 0.2\n" +
                                   c.down + "\n" + c.down + "\n" + c.press +
                                   "\nwait 0.5\nexpect panel UIBonus_Rs open\nexpect node " + kBody + " inactive\n";
        Harness h;
        const RunResult r = h.Run(Flagged(h), script);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    }
}

TEST(GameScreenTestRow, DataResetStartsFreshAlsoForTheRecordInMemory) {
    Harness h;
    const std::string script = kInGame + "reward diamond 500\nreward coin 700\nwait 3\n" +
                               "expect data gameData.zuanShi = 500.0\n" + Press("选关", "7") + "wait 2\n" + "tap " +
                               kTestRow + "ResetDataBtn\nwait 3\npause\nresume\nframes 2\n" +
                               "expect data level = 0\nexpect data gameData.zuanShi = 0.0\n"
                               "expect data gameData.jinBi = 0.0\n";
    const RunResult r = h.Run(Flagged(h), script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // What the pause saved is the fresh record, not the balances of before.
    const auto saved = nlohmann::json::parse(r.dump["prefs"]["LocalData"].get<std::string>());
    EXPECT_EQ(saved["zuanShi"], 0.0);
    EXPECT_EQ(saved["jinBi"], 0.0);
}

// Two pop-ups of one rank on one layer: the one opened last is drawn on top, so the press lands on it, the panel
// the keys answer too.
TEST(TestMenu, APopUpOpenedOverTheSettingsIsDrawnOnTopAndTakesThePress) {
    Harness h;
    const std::string draw = "GameScene(Clone)/UIRoot/MiddleRoot/UIDiamondMore_Rs/content/btnMore";
    const RunResult r =
        h.Run(Flagged(h), kInGame + "tap GameScene(Clone)/UIRoot/MainRoot/GameScene/topNode/btnSet\n" +
                              "wait 1\nexpect panel UISet_Rs focused\n" + Press("钻石抽奖", "3") +
                              "wait 1\nexpect panel UIDiamondMore_Rs focused\ntap " + draw +
                              "\nwait 9\nexpect panel UIDiamondMore_Rs closed\n" + "expect panel UISet_Rs focused\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

}  // namespace test_menu_e2e
