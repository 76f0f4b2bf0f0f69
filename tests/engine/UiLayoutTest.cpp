/*
 * Builds small trees of boxes with layout components, runs a layout pass and compares the sizes
 * and positions it wrote to the children. Settings and children have to be in place before
 * Canvas::ForceUpdateCanvases, because results are read straight after it. Positions go through
 * TopLeft, which turns a pivot-based, y-up position into the y-down corner the expectations are
 * written in.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

using namespace engine;

namespace {

class UiLayoutTest : public uitest::UiScene {
protected:
    // Top-left corner of a child in its parent's top-left space (y down), the way layouts place them.
    static Vec2 TopLeft(const GameObject& child) {
        const RectTransform* rt = child.rectTransform();
        const Vec2 s = rt->Size();
        // anchoredPosition is where the pivot sits, so the left edge is pivot.x widths before it
        // and the top edge (1 - pivot.y) heights above it; the sign then flips y to point down.
        // With a centred pivot, size 100×50 at (60, -45) gives x = 60 - 50 = 10 and y = -(-45 +
        // 25) = 20. The anchors are not read, so the result is a true parent corner only for a
        // child anchored top left.
        return {rt->anchoredPosition.x - rt->pivot.x * s.x, -(rt->anchoredPosition.y + (1.0f - rt->pivot.y) * s.y)};
    }
};

TEST_F(UiLayoutTest, VerticalListWithFitterGrowsToItsChildrenAndStacksThemTopDown) {
    // The list starts only 10 high, so the height expected below can come only from the fitter.
    GameObject* list = MakeBox("List", canvas, {0, 0}, {300, 10}, false);
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the first child lands at x = 10, y = 20, and the 5
    // closes the list at the bottom.
    group->padding = {10, 10, 20, 5};
    group->spacing = 8;
    group->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    GameObject* a = MakeBox("A", list, {0, 0}, {100, 50});
    GameObject* hidden = MakeBox("Hidden", list, {0, 0}, {100, 500});
    hidden->SetActive(false);
    GameObject* b = MakeBox("B", list, {0, 0}, {100, 70});
    GameObject* skipped = MakeBox("Skipped", list, {0, 0}, {100, 40});
    skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    // 153 in all. The inactive child and the one that ignores layout add neither their height nor
    // a further spacing of 8.
    EXPECT_FLOAT_EQ(list->rectTransform()->Size().y, 20 + 50 + 8 + 70 + 5);
    EXPECT_EQ(TopLeft(*a), (Vec2{10, 20}));
    // The second visible child starts below the first one and a single gap: 20 + 50 + 8 = 78.
    EXPECT_EQ(TopLeft(*b), (Vec2{10, 78}));
}

TEST_F(UiLayoutTest, OnlyEnabledGroupsUnderAnActiveCanvasPlaceTheirChildren) {
    struct Case {
        const char* name;
        void (*change)(GameObject* canvas, GameObject* list, VerticalLayoutGroup* group);
        bool placed;
    };
    const Case cases[] = {
        {"enabled under the canvas", [](GameObject*, GameObject*, VerticalLayoutGroup*) {}, true},
        {"group disabled", [](GameObject*, GameObject*, VerticalLayoutGroup* g) { g->SetEnabled(false); }, false},
        {"disabled and enabled again",
         [](GameObject*, GameObject*, VerticalLayoutGroup* g) {
             // Switching off and on again must register the group anew, or the pass would skip it.
             g->SetEnabled(false);
             g->SetEnabled(true);
         },
         true},
        {"list inactive", [](GameObject*, GameObject* l, VerticalLayoutGroup*) { l->SetActive(false); }, false},
        {"canvas disabled",
         [](GameObject* c, GameObject*, VerticalLayoutGroup*) { c->GetComponent<Canvas>()->SetEnabled(false); }, false},
        {"list moved out of every canvas",
         [](GameObject*, GameObject* l, VerticalLayoutGroup*) { l->transform()->SetParent(nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        canvas = MakeCanvas("Canvas", 0);
        GameObject* list = MakeBox("List", canvas, {0, 0}, {300, 300}, false);
        auto* group = list->AddComponent<VerticalLayoutGroup>();
        group->padding = {10, 10, 20, 5};
        GameObject* item = MakeBox("Item", list, {0, 0}, {100, 50});
        c.change(canvas, list, group);
        Canvas::ForceUpdateCanvases();
        // An item that no group touched keeps the position MakeBox gave it, which is not (10, 20).
        // Comparing with the flag lets one line serve both outcomes.
        EXPECT_EQ(TopLeft(*item) == (Vec2{10, 20}), c.placed);
    }
}

TEST_F(UiLayoutTest, AnOuterGroupSizesAnInnerOneBeforeItPlacesItsChildrenWhicheverWasEnabledFirst) {
    GameObject* outer = MakeBox("Outer", canvas, {0, 0}, {400, 100}, false);
    GameObject* inner = MakeBox("Inner", outer, {0, 0}, {10, 100}, false);
    // The inner group is added, and so enabled, before the outer one. A pass in that order would
    // place the item while the row is still 10 wide.
    auto* innerGroup = inner->AddComponent<HorizontalLayoutGroup>();
    innerGroup->childAlignment = TextAnchor::UpperRight;
    innerGroup->childForceExpandWidth = false;
    GameObject* item = MakeBox("Item", inner, {0, 0}, {50, 50});
    auto* outerGroup = outer->AddComponent<HorizontalLayoutGroup>();
    outerGroup->childControlWidth = true;
    outerGroup->childForceExpandWidth = true;
    Canvas::ForceUpdateCanvases();
    // One pass: the inner row is 400 wide, so its right-aligned item starts at 350.
    EXPECT_FLOAT_EQ(inner->rectTransform()->Size().x, 400);
    // With the stale width of 10 the item would start at 10 - 50 = -40.
    EXPECT_FLOAT_EQ(TopLeft(*item).x, 350);
}

TEST_F(UiLayoutTest, ControlledWidthsShareSpareSpaceByFlexibleWeight) {
    GameObject* row = MakeBox("Row", canvas, {0, 0}, {400, 100}, false);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    group->spacing = 10;
    GameObject* fixed = MakeBox("Fixed", row, {0, 0}, {0, 0});
    // No flexible width is set here, so this child stays at its preferred 90 whatever space is
    // left.
    fixed->AddComponent<LayoutElement>()->preferredWidth = 90;
    GameObject* grow = MakeBox("Grow", row, {0, 0}, {0, 0});
    auto* e = grow->AddComponent<LayoutElement>();
    e->preferredWidth = 50;
    e->flexibleWidth = 1;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(fixed->rectTransform()->Size().x, 90);
    // Preferred widths and the gap take 90 + 50 + 10 = 150 of 400. The spare 250 goes to the only
    // child with a flexible weight: 50 + 250 = 300.
    EXPECT_FLOAT_EQ(grow->rectTransform()->Size().x, 400 - 90 - 10);
    EXPECT_FLOAT_EQ(TopLeft(*grow).x, 100);
}

TEST_F(UiLayoutTest, GridFillsRowsFromTheChosenCorner) {
    struct Case {
        GridCorner corner;
        Vec2 thirdCell;  // top-left of child 2 in a 2-column grid of 50×40 cells, spacing 10×5
    };
    // Child 2 opens the second row. From the upper left that is y = 40 + 5 = 45; from the upper
    // right the columns run leftwards, so it sits at x = 50 + 10 = 60; from the lower left the
    // rows run upwards, so the second row is the top one.
    const Case cases[] = {
        {GridCorner::UpperLeft, {0, 45}},
        {GridCorner::UpperRight, {60, 45}},
        {GridCorner::LowerLeft, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.corner));
        World::Get().Clear();
        canvas = MakeCanvas("Canvas", 0);
        // 2 × 50 + 10 by 2 × 40 + 5 is exactly the size of the four cells, so no spare room can
        // shift them.
        GameObject* grid = MakeBox("Grid", canvas, {0, 0}, {110, 85}, false);
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->cellSize = {50, 40};
        g->spacing = {10, 5};
        g->startCorner = c.corner;
        g->constraint = GridConstraint::FixedColumnCount;
        g->constraintCount = 2;
        // The cells are made 1×1, so the size checked below must come from the grid's cellSize.
        for (int i = 0; i < 4; ++i) MakeBox("Cell" + std::to_string(i), grid, {0, 0}, {1, 1});
        Canvas::ForceUpdateCanvases();
        const GameObject* third = grid->transform()->GetChild(2)->gameObject();
        EXPECT_EQ(TopLeft(*third), c.thirdCell);
        EXPECT_EQ(third->rectTransform()->Size(), (Vec2{50, 40}));
    }
}

TEST_F(UiLayoutTest, FlexibleGridCountsTheColumnsThatFit) {
    GameObject* host = MakeBox("Host", canvas, {0, 0}, {340, 100}, false);
    auto* g = host->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {20, 0};
    // A fourth column would need 4 × 100 + 3 × 20 = 460. The count is asked for directly, without
    // a layout pass.
    EXPECT_EQ(g->ColumnCount(10), 3) << "3 × 100 + 2 × 20 = 340 fits exactly";
    EXPECT_EQ(g->ColumnCount(2), 2) << "never more columns than children";
}

}  // namespace
