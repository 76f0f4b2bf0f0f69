// The tester's menu: its number and level rules, the language cycle and the economy switch without a scene, and
// the menu itself built from the scene's own template over the game's UI root.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "PanelScene.h"
#include "core/MyUIJson.h"
#include "economy/WZManage_Rs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "text/Localization.h"
#include "ui/TestUi_Rs.h"

namespace paneltest {
namespace {

// Exercises the menu first as plain static functions, with no scene, and then as a built object.
// For the latter, the fixture cuts the menu's node out of the GameScene file, instantiates it
// under the UI root and finds rows by command name, the same string that MyClick takes. Economy
// settings and the language are process-wide, so the economy test resets the process state around
// its work and the scene tests start from their fixture's set-up.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The whole text has to be a number: "12a" gives 0 and not 12, though spaces around it and a
// leading plus are accepted. Empty text counts as 0 without a message, whereas blanks alone are
// logged. A number too large for a float becomes infinity silently, which the level rule then
// clamps.
TEST(TestUi_RsRules, ReadsTheTypedNumberAndLogsTextThatIsNone) {
    struct Case {
        const char* text;
        float number;
        bool logged;  // "is not a number"
    };
    const Case cases[] = {
        {"", 0.0f, false},    {"12.7", 12.7f, false}, {" 500 ", 500.0f, false}, {"+3", 3.0f, false},
        {"-4", -4.0f, false}, {"1e400", kInf, false}, {"-1e400", -kInf, false}, {"abc", 0.0f, true},
        {"-", 0.0f, true},    {"12a", 0.0f, true},    {"nan", 0.0f, true},      {"   ", 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        EXPECT_EQ(TestUi_Rs::ReadNumber(c.text), c.number);
        EXPECT_EQ(log.Contains("is not a number, 0 used"), c.logged);
    }
}

// The fraction is cut off, so 12.7 gives 12. The sign is judged before the cut: -0.5 would become
// 0 anyway, yet it is still reported as below the first level.
TEST(TestUi_RsRules, LevelNumbersAreCutToAWholeIndexAndClampedToThePlayableLevels) {
    struct Case {
        float number;
        int level;
        const char* logged;  // "" none
    };
    const Case cases[] = {
        {12.7f, 12, ""},
        {0.0f, 0, ""},
        {0.9f, 0, ""},
        {-0.5f, 0, "below the first"},
        {-4.0f, 0, "below the first"},
        {-kInf, 0, "below the first"},
        {1e11f, GameManager::kLastLevelIndex, "past the last"},
        {kInf, GameManager::kLastLevelIndex, "past the last"},
        // The float nearest the last index is 2^31, one past what an int holds.
        {static_cast<float>(GameManager::kLastLevelIndex), GameManager::kLastLevelIndex, "past the last"},
        {16777216.0f, 16777216, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        engine::LogCapture log;
        EXPECT_EQ(TestUi_Rs::LevelFromNumber(c.number), c.level);
        if (*c.logged != '\0')
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(TestUi_RsRules, FifteenLanguagePressesComeBackToTheStartingCode) {
    for (const char* start : TestUi_Rs::kLanguages) {
        SCOPED_TRACE(start);
        std::string code = start;
        for (int i = 0; i < 15; ++i) {
            code = TestUi_Rs::NextLanguage(code);
            // The first fourteen presses must not land on the starting code, which rules out a
            // shorter loop that happens to close at fifteen.
            EXPECT_TRUE(i == 14 || code != start);
        }
        EXPECT_EQ(code, start);
    }
    EXPECT_EQ(TestUi_Rs::NextLanguage("fil"), "en");
    EXPECT_EQ(TestUi_Rs::NextLanguage("hi"), "en");  // a table column the menu does not offer
}

// Starting off, three presses give on, off, on, so the bar opens twice and closes once; starting
// on gives the reverse counts. The return value is true only for the first press, when nothing had
// been forced yet.
TEST(TestUi_RsRules, EconomySwitchForcesTheOppositeThenInvertsTheForcedValue) {
    for (const bool startsOn : {false, true}) {
        SCOPED_TRACE(startsOn);
        engine::ProcessState::ResetAll();
        MyUIJson::isLoaded = true;  // without the tables the economy stays off whatever is forced
        WZManage_Rs::debugConfig.isWzForceOpen = startsOn;
        int opened = 0, closed = 0;
        // The hooks refer to counters local to this pass, so they may fire only within it.
        WZManage_Rs::hooks.OpenGameTop = [&opened] { ++opened; };
        WZManage_Rs::hooks.CloseGameTop = [&closed] { ++closed; };

        EXPECT_TRUE(TestUi_Rs::SwitchEconomy());
        EXPECT_EQ(WZManage_Rs::isForecOpen, !startsOn);
        EXPECT_EQ(WZManage_Rs::wzIsOpen(), !startsOn);
        EXPECT_FALSE(TestUi_Rs::SwitchEconomy());
        EXPECT_EQ(WZManage_Rs::wzIsOpen(), startsOn);
        EXPECT_FALSE(TestUi_Rs::SwitchEconomy());
        EXPECT_EQ(WZManage_Rs::wzIsOpen(), !startsOn);
        // The top bar followed each state: opened on every "on", closed on every "off".
        EXPECT_EQ(opened, startsOn ? 1 : 2);
        EXPECT_EQ(closed, startsOn ? 2 : 1);
    }
    engine::ProcessState::ResetAll();
}

// The menu as the scene carries it, under the game's UI root.
class TestUi_RsScene : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        // An ASSERT inside a helper leaves only that helper, so this wrapper is needed to stop the
        // set-up as well.
        ASSERT_NO_FATAL_FAILURE(SetUpEconomy({}));
        std::ifstream in(std::string(TINTMAZE_ASSETS) + "/Resources/Prefab/GameScene.json");
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& child : scene["children"])
            if (child["name"] == "UIRoot")
                for (const auto& node : child["children"])
                    if (node["name"] == "TestUi_Rs") menuJson = node.dump();
        // Stays empty if UIRoot or the menu node is renamed or moved in the scene, which is
        // reported here instead of as a failed build in every test.
        ASSERT_FALSE(menuJson.empty());
    }
    [[nodiscard]] GameData& Record() { return local_->gameData; }
    // The flag is set before instantiation so that the menu finds it from its very first frame.
    // Null means that either the object or its component could not be made.
    TestUi_Rs* Build(bool flag) {
        WZManage_Rs::debugConfig.isTestForceBtn = flag;
        engine::GameObject* go = engine::PrefabLoader::InstantiateJson(menuJson, uiRoot->transform(), "TestUi_Rs");
        return go != nullptr ? go->GetComponent<TestUi_Rs>() : nullptr;
    }
    // A row and the button inside it carry the same name, hence the doubled path: command "A" is
    // found at "A/A".
    static engine::GameObject* Row(TestUi_Rs& menu, const std::string& command) {
        engine::Transform* t = menu.parent.Get()->Find(command + "/" + command);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    static std::string ButtonText(TestUi_Rs& menu, const std::string& command) {
        // The argument true includes inactive objects, because labels are also read while the
        // menu's content is closed. The row must exist, as no null check is made.
        return Row(menu, command)->GetComponentInChildren<engine::Text>(true)->text;
    }
    static void Type(TestUi_Rs& menu, const std::string& command, const std::string& text) {
        menu.parent.Get()->Find(command + "/Input")->gameObject()->GetComponent<engine::InputField>()->SetText(text);
    }
    std::string menuJson;
};

// The active flag is read after one frame, and in both passes the content must begin closed.
TEST_F(TestUi_RsScene, IsActiveAfterTheFirstFrameExactlyWhenTheFlagIsSet) {
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        TestUi_Rs* menu = Build(flag);
        ASSERT_NE(menu, nullptr);
        Frame();
        EXPECT_EQ(menu->gameObject()->activeSelf(), flag);
        EXPECT_FALSE(menu->IsContentOpen());
        engine::Object::Destroy(menu->gameObject());
        Frame();
    }
}

// A used number is kept in configDic and shown only when the rows are filled again: after 500 is
// entered the label becomes the command followed by ":500", while a command never used keeps its
// bare name.
TEST_F(TestUi_RsScene, BuildsOneRowPerCommandFromTheModelAndShowsTheLastNumberOnReopening) {
    TestUi_Rs* menu = Build(true);
    ASSERT_NE(menu, nullptr);
    Frame();
    ASSERT_EQ(menu->parent.Get()->childCount(), 14);
    for (int i = 0; i < 14; ++i) {
        const std::string& name = menu->config[static_cast<std::size_t>(i)];
        SCOPED_TRACE(name);
        engine::Transform* row = menu->parent.Get()->GetChild(i);
        EXPECT_EQ(row->GetChild(0)->gameObject()->name(), name);
        EXPECT_EQ(ButtonText(*menu, name), name);
    }
    menu->ToggleContent();
    Type(*menu, "添加金币", "500");
    // One press does three things checked below: it credits the record, remembers the number and
    // closes the content.
    menu->MyClick("添加金币", Row(*menu, "添加金币"));
    EXPECT_FALSE(menu->IsContentOpen());
    EXPECT_FLOAT_EQ(Record().jinBi, 500.0f);
    EXPECT_FLOAT_EQ(menu->configDic.at("添加金币"), 500.0f);
    // Reactivating the menu object, as its first activation, fills the rows again.
    menu->gameObject()->SetActive(false);
    menu->gameObject()->SetActive(true);
    EXPECT_EQ(ButtonText(*menu, "添加金币"), "添加金币:500");
    EXPECT_EQ(ButtonText(*menu, "选关"), "选关");
}

// No guide template is written here, so opening the guide fails with a log line. Clearing the flag
// and closing the menu must not depend on that opening.
TEST_F(TestUi_RsScene, GuideCommandClearsTheGuideFlagAndClosesTheMenuAlsoWithoutTheGuidePanel) {
    TestUi_Rs* menu = Build(true);
    ASSERT_NE(menu, nullptr);
    Frame();
    Record().hasGuide = 1;
    menu->ToggleContent();
    engine::LogCapture log;
    menu->MyClick("新手引导", Row(*menu, "新手引导"));
    EXPECT_EQ(Record().hasGuide, 0);
    EXPECT_TRUE(log.Contains("UI: no usable template UIPrefabs/UIGuide_Rs"));
    EXPECT_FALSE(menu->IsContentOpen());
}

TEST_F(TestUi_RsScene, PanelCommandsOpenTheirPanelByType) {
    // The id 10 has to match EUITYPE::UIBonus_Rs, the type under which the panel is looked up
    // below.
    WriteTemplate("UIBonus_Rs", Panel("UIBonus_Rs", "TracePanel", 10, 2, 0, 1));
    TestUi_Rs* menu = Build(true);
    ASSERT_NE(menu, nullptr);
    Frame();
    menu->ToggleContent();
    menu->MyClick("宝箱", Row(*menu, "宝箱"));
    EXPECT_NE(ui->CachedPanel(EUITYPE::UIBonus_Rs), nullptr);
    EXPECT_FALSE(menu->IsContentOpen());
}

TEST_F(TestUi_RsScene, LanguageButtonAndListSwitchTheLanguageAndTheLabel) {
    TestUi_Rs* menu = Build(true);
    ASSERT_NE(menu, nullptr);
    Frame();
    // The button moves one step on from the language left by the set-up, while TexLanguage below
    // jumps straight to a position in the list.
    menu->MyClick("btnLanguage", nullptr);
    EXPECT_EQ(Localization::curLanguage, "es");
    EXPECT_EQ(menu->language.Get()->text, "multi-es");
    engine::LogCapture log;
    menu->TexLanguage(10);
    EXPECT_EQ(Localization::curLanguage, "ja");
    EXPECT_EQ(menu->language.Get()->text, "multi-ja");
    EXPECT_TRUE(log.Contains("multi-ja"));
}

}  // namespace
}  // namespace paneltest
