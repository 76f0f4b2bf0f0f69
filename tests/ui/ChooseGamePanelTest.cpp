// The game choice: the rule that turns chosen tiles into the stored games (a table of configurations), and the
// panel on its shipped template: ticks, frames, the confirm pair and its pulse, the limit of three, the hand-over
// to the big gift and the shine loop.
#include <string>
#include <vector>

#include "PanelScene.h"
#include "core/MyUIJson.h"
#include "core/UIConfigData.h"
#include "economy/WZManage_Rs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"
#include "ui/UIChooseGame_Rs.h"
#include "ui/UIDiamond_Rs.h"

namespace {

using paneltest::PanelScene;
using paneltest::Shipped;

struct Game {
    int key;       // row key in the table and in SkinExchangeKeyList
    int priority;  // lower is filled in first
};

// Tile i belongs to the i-th game given, because the key list keeps the vector's order. Both
// containers are cleared first, so the table holds just these games whatever a default-built
// config starts with.
UIConfigData Config(const std::vector<Game>& games) {
    UIConfigData config;
    config.SkinExchange.clear();
    config.SkinExchangeKeyList.clear();
    for (const Game& g : games) {
        SkinExchange row;
        // The id repeats the key, so a case can compare the result with the keys it listed,
        // whichever of the two the rule returns.
        row.id = g.key;
        row.CNName = "Game " + std::to_string(g.key);
        row.chooseGameImg = "game_" + std::to_string(g.key);
        row.priority = g.priority;
        config.SkinExchange.Set(g.key, row);
        config.SkinExchangeKeyList.push_back(g.key);
    }
    return config;
}

// Calls the rule without a panel. Each case gives a table, the ticks per tile and the ids expected
// back, at most three of them.
TEST(ChooseGameRule, ChosenTilesInTileOrderThenTheUnusedGamesByPriority) {
    const std::vector<Game> six = {{1, 3}, {2, 1}, {3, 2}, {4, 6}, {5, 5}, {6, 4}};
    struct Case {
        const char* name;
        std::vector<Game> games;
        std::vector<bool> chosen;  // per tile
        std::vector<int> ids;
    };
    // First case traced: the fifth tick gives game 5, then the unticked games follow by rising
    // priority number, 2 (priority 1) and 3 (priority 2), and the list stops at three.
    const Case cases[] = {
        {"only game 5: filled with the two of highest priority",
         six,
         {false, false, false, false, true, false},
         {5, 2, 3}},
        {"fifth and second tiles: tile order, then priority", six, {false, true, false, false, true, false}, {2, 5, 3}},
        {"three chosen: nothing added", six, {true, false, false, true, false, true}, {1, 4, 6}},
        {"equal priorities keep the file's order",
         {{1, 2}, {2, 1}, {3, 1}, {4, 1}},
         {true, false, false, false},
         {1, 2, 3}},
        // The tile's own row, not i + 1: a table keyed 9, 4, 7 stores 9 for the first tile.
        {"ids that are not the tile positions", {{9, 2}, {4, 1}, {7, 3}}, {true, false, false}, {9, 4, 7}},
        // Filling stops with the table instead of looping or repeating a game.
        {"two games in the table", {{4, 1}, {9, 2}}, {false, true}, {9, 4}},
        {"one game, none chosen", {{4, 1}}, {false}, {4}},
        {"an empty table", {}, {true, true}, {}},
        {"tiles past the key list are no game", {{1, 1}, {2, 2}}, {false, false, true, true}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIChooseGame_Rs::ChosenIds(Config(c.games), c.chosen), c.ids);
    }
}

TEST(ChooseGameRule, AKeyWithoutARowIsNoGame) {
    UIConfigData config = Config({{1, 1}, {2, 2}});
    // Replaces the key list but not the rows: key 8 sits on the second tile with no row behind it,
    // and index 3 lies past the end of the list.
    config.SkinExchangeKeyList = {1, 8, 2};
    EXPECT_EQ(UIChooseGame_Rs::TileGameId(config, 0), 1);
    EXPECT_EQ(UIChooseGame_Rs::TileGameId(config, 1), std::nullopt);
    EXPECT_EQ(UIChooseGame_Rs::TileGameId(config, 3), std::nullopt);
    // The one ticked tile is the one without a row, so it adds nothing and the result is filled by
    // priority alone: 1, then 2.
    EXPECT_EQ(UIChooseGame_Rs::ChosenIds(config, {false, true, false}), (std::vector<int>{1, 2}));
}

// Runs the real panel with the economy set up. UIDiamond_Rs is prepared as well because confirming
// a choice opens it.
class ChooseGamePanel : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetUpEconomy({"UIDiamond_Rs"}));
        // A player that does nothing keeps the panel's effects out of the test. It is static and
        // would outlive the test, so TearDown clears it.
        BaseUI::effectPlayer = [](std::string_view) {};
    }
    void TearDown() override {
        BaseUI::effectPlayer = nullptr;
        PanelScene::TearDown();
    }
    // The template is written before opening. The cast gives null when no panel of this type
    // opened, so callers assert on the result before using it.
    UIChooseGame_Rs* OpenPanel() {
        WriteTemplate("UIChooseGame_Rs", Shipped("UIChooseGame_Rs"));
        return dynamic_cast<UIChooseGame_Rs*>(ui->OpenUI(EUITYPE::UIChooseGame_Rs));
    }
    static engine::GameObject* Node(UIChooseGame_Rs* panel, const std::string& path) {
        engine::Transform* t = panel->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    // Games count from 1 here, as the template's node names do, while LastShineTile counts tiles
    // from 0.
    static std::string Tile(int game) { return "content/games/game" + std::to_string(game) + "/"; }
    // A missing node counts as inactive, so an EXPECT_FALSE on a mistyped path passes too. Check
    // the path when adding one.
    static bool Active(UIChooseGame_Rs* panel, const std::string& path) {
        engine::GameObject* go = Node(panel, path);
        return go != nullptr && go->activeSelf();
    }
    // A tap as the tile's button delivers it, then the confirm pulse.
    static void TapTile(UIChooseGame_Rs* panel, int game) {
        // Every tile sends the same button name, so the node passed along is what tells the panel
        // which tile was tapped.
        panel->MyClick("btnGameType", Node(panel, Tile(game) + "choose/btnGameType"));
        Seconds(0.3f);
    }
};

TEST_F(ChooseGamePanel, TapsTickTilesUpToThreeAndSwapTheConfirmForItsGreyDouble) {
    struct Case {
        const char* name;
        std::vector<int> taps;    // games, in tap order
        std::vector<int> chosen;  // games ticked afterwards
    };
    // Last case traced: 1, 2 and 3 fill the limit, the second tap on 2 clears it and leaves 1 and
    // 3, so 6 finds room.
    const Case cases[] = {
        {"no tile: only the grey confirm", {}, {}},
        {"fifth, then second", {5, 2}, {2, 5}},
        {"a fourth with three chosen does nothing", {1, 2, 3, 4}, {1, 2, 3}},
        {"a chosen one is cleared, and the last one too", {1, 2, 1, 2}, {}},
        {"after clearing one a fourth fits", {1, 2, 3, 2, 6}, {1, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIChooseGame_Rs* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        for (int game : c.taps) TapTile(panel, game);
        // Time for the frames to settle before their alpha is compared with 1. In the case without
        // taps it is the only time that passes before the checks.
        Seconds(0.5f);
        for (int game = 1; game <= 6; ++game) {
            SCOPED_TRACE(game);
            const bool want = std::find(c.chosen.begin(), c.chosen.end(), game) != c.chosen.end();
            EXPECT_EQ(Active(panel, Tile(game) + "choose/btnGameType/Image"), want);
            EXPECT_EQ(Active(panel, Tile(game) + "choose/onChoose"), want);
            if (want) {
                auto* frame = Node(panel, Tile(game) + "choose/onChoose")->GetComponent<engine::Image>();
                EXPECT_FLOAT_EQ(frame->color.a, 1.0f);
            }
        }
        const bool allowed = !c.chosen.empty();
        EXPECT_EQ(Active(panel, "content/btnContent/btnSunmit"), allowed);
        EXPECT_EQ(Active(panel, "content/btnContent/btnSunmitGray"), !allowed);
        EXPECT_EQ(Holds(), 0);
        // The next case expects to start with nothing ticked, so this panel is closed and given a
        // frame to go.
        ui->CloseUI(EUITYPE::UIChooseGame_Rs);
        Frame();
    }
}

TEST_F(ChooseGamePanel, TilesShowTheirGamesPictureAndNameAndTilesWithoutAGameAreHidden) {
    // Set before the panel opens, so that it is built from this list: tile 1 shows game 3, tile 2
    // game 1, and tiles 3 to 6 have no game.
    MyUIJson::config.SkinExchangeKeyList = {3, 1};
    UIChooseGame_Rs* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    const SkinExchange* velvet = MyUIJson::config.SkinExchange.Find(3);
    ASSERT_NE(velvet, nullptr);
    EXPECT_EQ(Node(panel, "content/games/game1")->GetComponent<engine::Image>()->sprite,
              std::string(UIChooseGame_Rs::url) + velvet->chooseGameImg);
    EXPECT_EQ(Node(panel, Tile(1) + "name")->GetComponent<engine::Text>()->text,
              Localization::GetValue(velvet->CNName));
    for (int game = 3; game <= 6; ++game) EXPECT_FALSE(Active(panel, "content/games/game" + std::to_string(game)));
    // The first tile is game 3, the second game 1: tile order is stored, then the best of the rest of the table
    // (Lantern Isles, priority 3), offered on no tile.
    TapTile(panel, 2);
    // Tapped in the opposite order to the tiles, so a list kept in tap order would begin 1, 3 and
    // fail the check below.
    TapTile(panel, 1);
    panel->MyClick("btnSunmit", Node(panel, "content/btnContent/btnSunmit"));
    EXPECT_EQ(WZManage_Rs::Data().arrSelectSkinId, (std::vector<int>{3, 1, 5}));
}

TEST_F(ChooseGamePanel, ATapPulsesTheConfirmHolderAndHoldsPressesUntilItHasTurned) {
    UIChooseGame_Rs* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    engine::Transform* holder = Node(panel, "content/btnContent")->transform();
    // Clicks directly instead of through TapTile, whose 0.3 s would run past the pulse this test
    // wants to catch halfway.
    panel->MyClick("btnGameType", Node(panel, Tile(4) + "choose/btnGameType"));
    Frames(3);
    EXPECT_EQ(Holds(), 1);
    EXPECT_GT(holder->localScale.x, 1.0f);
    // The grey double stays until the pulse peaks, then the real confirm shows.
    EXPECT_TRUE(Active(panel, "content/btnContent/btnSunmitGray"));
    Seconds(0.1f);
    // The hold ends before the animation does: presses are accepted again here, while the holder
    // gets another 0.2 s to return to its normal size.
    EXPECT_EQ(Holds(), 0);
    EXPECT_TRUE(Active(panel, "content/btnContent/btnSunmit"));
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(holder->localScale.x, 1.0f);
}

TEST_F(ChooseGamePanel, ConfirmStoresTheChoiceOnceAndOpensTheBigGiftAfterTheExit) {
    UIChooseGame_Rs* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->MyClick("btnSunmit", nullptr);  // nothing chosen: refused
    EXPECT_TRUE(WZManage_Rs::Data().arrSelectSkinId.empty());
    TapTile(panel, 5);
    TapTile(panel, 2);
    panel->MyClick("btnSunmit", Node(panel, "content/btnContent/btnSunmit"));
    // No time passes between the two presses, so the second arrives before the exit has run.
    // Appending the choice again would make the list longer than the three ids expected below.
    panel->MyClick("btnSunmit", Node(panel, "content/btnContent/btnSunmit"));
    // Shipped priorities: Velvet Racers (3) comes first.
    EXPECT_EQ(WZManage_Rs::Data().arrSelectSkinId, (std::vector<int>{2, 5, 3}));
    // Long enough for the exit to finish. Afterwards the choice panel is gone, not merely hidden
    // in the cache, and the big gift is open.
    Seconds(1.0f);
    EXPECT_EQ(ui->CachedPanel(EUITYPE::UIChooseGame_Rs), nullptr);
    EXPECT_NE(ui->GetCom<UIDiamond_Rs>(EUITYPE::UIDiamond_Rs), nullptr);
}

TEST_F(ChooseGamePanel, TheShineSweepsARandomShownTileEveryOneAndAHalfToTwoAndAHalfSeconds) {
    MyUIJson::config.SkinExchangeKeyList = {1, 2};  // only two tiles can shine
    UIChooseGame_Rs* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Seconds(1.4f);
    EXPECT_EQ(panel->ShineCount(), 0);
    // Now 2.6 s in: the first sweep is due by 2.5 s at the latest and a second no earlier than 3.0
    // s, so the count is exactly 1.
    Seconds(1.2f);
    EXPECT_EQ(panel->ShineCount(), 1);
    std::vector<int> tiles;
    for (int i = 0; i < 30; ++i) {
        const int before = panel->ShineCount();
        // As long as the longest gap, so each round sees at least one new sweep. It may see two,
        // and then just the later tile is recorded.
        Seconds(2.5f);
        ASSERT_GE(panel->ShineCount(), before + 1);
        tiles.push_back(panel->LastShineTile());
    }
    // 75 s hold between 30 and 50 sweeps.
    EXPECT_LE(panel->ShineCount(), 52);
    for (int t : tiles) EXPECT_TRUE(t == 0 || t == 1) << t;
    // The pick is random, so this rests on chance: with even, independent picks, 30 samples that
    // all miss one of the two tiles are about a one in 500 million event.
    EXPECT_NE(std::count(tiles.begin(), tiles.end(), 0), 0);
    EXPECT_NE(std::count(tiles.begin(), tiles.end(), 1), 0);
}

}  // namespace
