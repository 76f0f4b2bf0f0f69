/*
 * Drives a carousel that copies a tab and a page for each chosen game and slides between the
 * pages. Build makes or reuses the copies and hands each page with its table row to a callback;
 * RefreshBtnSelect then marks the tab, sets the background and moves the pages. Rows come from the
 * shared MyUIJson config, so they must exist before Build. Positions are read from the pages' x
 * and fades from their CanvasGroup, with time stepped by the scene helpers.
 */
#include "ui/GameTabPages.h"

#include <gtest/gtest.h>

#include "PanelScene.h"
#include "core/MyUIJson.h"
#include "core/UIConfigData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// A tab template with its two pictures and a page template; the panel copies both per chosen game.
constexpr const char* kScreen = R"({"name": "screen", "rect": {}, "children": [
    {"name": "gameBg", "rect": {}, "components": [{"type": "Image"}]},
    {"name": "btns", "rect": {}, "children": [
        {"name": "btnGameOne", "rect": {}, "children": [
            {"name": "off", "rect": {}, "components": [{"type": "Image"}]},
            {"name": "on", "rect": {}, "components": [{"type": "Image"}]}]}]},
    {"name": "pages", "rect": {}, "children": [{"name": "page", "rect": {"anchoredPosition": [0, 40]}}]}]})";

class GameTabPagesTest : public paneltest::PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        // Only games 1 to 3 get rows here. The names carry the id, so a picture on the wrong tab
        // or background shows in the sprite path.
        for (int id : {1, 2, 3}) {
            SkinExchange row;
            row.id = id;
            row.img = "bg" + std::to_string(id);
            row.btnImgS = "tab" + std::to_string(id);
            row.btnImgB = "tabOn" + std::to_string(id);
            MyUIJson::config.SkinExchange.Set(id, row);
        }
        screen = engine::PrefabLoader::InstantiateJson(kScreen, nullptr, "screen");
        ASSERT_NE(screen, nullptr);
        btns = screen->transform()->Find("btns");
        pages = screen->transform()->Find("pages");
        carousel.SetBackground(screen->transform()->Find("gameBg")->gameObject()->GetComponent<engine::Image>());
    }

    void Build(const std::vector<int>& ids) {
        carousel.Build(btns, pages, ids, [this](engine::Transform& page, const SkinExchange& row, int index) {
            // The sibling index is read during the callback, which shows that the page already
            // sits at its place when it is handed over.
            handed.push_back({page.GetSiblingIndex(), row.id, index});
        });
        // With true the pages are placed at once: the tests read x straight after Build without
        // stepping a frame.
        carousel.RefreshBtnSelect(carousel.SelectIndex(), true);
    }
    [[nodiscard]] float X(int page) const {
        return engine::ComponentCast<engine::RectTransform>(carousel.Page(page))->anchoredPosition.x;
    }
    [[nodiscard]] float Alpha(int page) const {
        // The page template has no CanvasGroup, so this relies on the carousel having added one to
        // the page.
        return carousel.Page(page)->gameObject()->GetComponent<engine::CanvasGroup>()->alpha;
    }
    [[nodiscard]] bool Selected(int tab) const {
        const engine::Transform* t = carousel.Tab(tab);
        // Child 0 is "off" and child 1 is "on", as in the template. Both are checked, since a tab
        // showing the two pictures at once is not properly selected.
        return t->GetChild(1)->gameObject()->activeSelf() && !t->GetChild(0)->gameObject()->activeSelf();
    }

    struct Handed {
        int sibling, id, index;
    };
    engine::GameObject* screen = nullptr;
    engine::Transform* btns = nullptr;
    engine::Transform* pages = nullptr;
    GameTabPages carousel;
    std::vector<Handed> handed;
};

TEST_F(GameTabPagesTest, BuildsOneTabAndPagePerChosenGameAndShowsTheSecondFirst) {
    // The order differs from the ids, so index and id cannot be mixed up: the second page is game
    // 1, hence bg1 as the background.
    Build({3, 1, 2});
    ASSERT_EQ(carousel.PageCount(), 3);
    EXPECT_EQ(btns->childCount(), 3);
    EXPECT_EQ(pages->childCount(), 3);
    EXPECT_EQ(btns->GetChild(2)->gameObject()->name(), "btnGameOne");  // copies keep the template's name
    const int ids[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handed[static_cast<std::size_t>(i)].sibling, i);
        EXPECT_EQ(handed[static_cast<std::size_t>(i)].id, ids[i]);
        EXPECT_EQ(Selected(i), i == 1);
        // Pages not shown wait at +852, including page 0, although its tab lies to the left of the
        // selected one.
        EXPECT_FLOAT_EQ(X(i), i == 1 ? 0.0f : 852.0f);
        EXPECT_EQ(carousel.Tab(i)->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite,
                  "UIRes/WZRes/tab" + std::to_string(ids[i]));
    }
    EXPECT_EQ(screen->transform()->Find("gameBg")->gameObject()->GetComponent<engine::Image>()->sprite,
              "UIRes/WZRes/bg1");
    // The template's y of 40 survives, so placing and sliding may change only x.
    EXPECT_FLOAT_EQ(engine::ComponentCast<engine::RectTransform>(carousel.Page(2))->anchoredPosition.y, 40.0f);
}

TEST_F(GameTabPagesTest, ReopeningReusesThePagesAlreadyThere) {
    Build({1, 2, 3});
    Build({1, 2});
    // The third page stays in the scene as a spare, but PageCount covers only the games of the
    // latest Build.
    EXPECT_EQ(pages->childCount(), 3);
    EXPECT_EQ(carousel.PageCount(), 2);
}

TEST_F(GameTabPagesTest, NewPageSlidesInFromTheSideOfItsTabWhileTheOldSlidesOutAndFades) {
    struct Case {
        int from, to;
        float enterFrom, exitTo;
    };
    // The sign follows the side of the new tab, not its distance: 0 to 2 still slides by one width
    // of 852.
    const Case cases[] = {
        {1, 0, -852.0f, 852.0f},  // a tab to the left: the new page comes from the left
        {1, 2, 852.0f, -852.0f},
        {0, 2, 852.0f, -852.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        handed.clear();
        Build({1, 2, 3});
        carousel.RefreshBtnSelect(c.from, false);
        // Lets the slide to the starting page finish, so the measured one begins from rest.
        Seconds(0.5f);
        carousel.RefreshBtnSelect(c.to, false);
        EXPECT_TRUE(Selected(c.to));
        EXPECT_FALSE(Selected(c.from));
        Frame();
        // One frame has already moved the page a little, so 85.2 units of tolerance are allowed.
        EXPECT_NEAR(X(c.to), c.enterFrom, 852.0f * 0.1f);
        EXPECT_FLOAT_EQ(Alpha(c.to), 1.0f);
        Seconds(0.15f);
        EXPECT_NEAR(X(c.to), c.enterFrom / 2.0f, 852.0f * 0.1f);  // linear: halfway at half time
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(X(c.to), 0.0f);
        // The old page leaves on the side opposite to the one the new page entered from.
        EXPECT_FLOAT_EQ(X(c.from), c.exitTo);
        EXPECT_FLOAT_EQ(Alpha(c.from), 0.0f);
    }
}

TEST_F(GameTabPagesTest, APressDuringASlideBringsTheLeavingPageBackOpaque) {
    Build({1, 2, 3});
    carousel.RefreshBtnSelect(0, false);
    // About half of the slide: page 1 is on its way out and partly faded when it is called back.
    Seconds(0.15f);
    carousel.RefreshBtnSelect(1, false);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(X(1), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(1), 1.0f);  // the fade-out of the first press did not finish over the new slide
    // Tab 1 is to the right of tab 0, so page 0 leaves to the left.
    EXPECT_FLOAT_EQ(X(0), -852.0f);
    // A leftover tween from the first press could still move or fade the page later, even though
    // its values look right now.
    EXPECT_FALSE(engine::Tweens::IsTweening(carousel.Page(1)));
}

TEST_F(GameTabPagesTest, BadInputBuildsWhatItCanAndKeepsTheSelection) {
    engine::LogCapture log;
    // The bad id is skipped with a log line and the good one is still built. With a single page
    // the usual start at index 1 does not exist, so the selection falls back to 0.
    Build({1, 99});  // 99 has no row
    EXPECT_TRUE(log.Contains("chosen game 99 has no SkinExchange row"));
    ASSERT_EQ(carousel.PageCount(), 1);
    EXPECT_EQ(carousel.SelectIndex(), 0);  // one game: its page shows, not an empty screen
    EXPECT_FLOAT_EQ(X(0), 0.0f);
    // An index out of range is logged and leaves the current page selected.
    carousel.RefreshBtnSelect(5, false);
    EXPECT_EQ(carousel.SelectIndex(), 0);
    EXPECT_TRUE(log.Contains("game tab 5 does not exist"));
    // A node inside a tab resolves to that tab, while one outside the tabs gives nullopt rather
    // than a default index.
    EXPECT_EQ(carousel.IndexOfTab(carousel.Tab(0)->GetChild(1)->gameObject()), 0);
    EXPECT_EQ(carousel.IndexOfTab(screen), std::nullopt);

    GameTabPages empty;
    // gameBg has no children, so there is no tab to copy. Build logs that and stops before any
    // page is made, so the empty callback is not called.
    empty.Build(screen->transform()->Find("gameBg"), pages, {1}, {});  // tab parent without a template
    EXPECT_EQ(empty.PageCount(), 0);
    EXPECT_TRUE(log.Contains("need a tab and a page template"));
}

}  // namespace
