/*
 * Checks the list of graphics that UiDrawList builds from the canvases: its order, and the
 * corners, clip, color and mask flag of each item. Each test sets up a small tree, builds the list
 * once and compares items by position, with index 0 drawn first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

class UiDrawListTest : public uitest::UiScene {
protected:
    static std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
        std::vector<std::string> out;
        for (const UiDrawItem& i : items) out.push_back(i.graphic->gameObject()->name());
        return out;
    }
};

TEST_F(UiDrawListTest, DrawsBackToFrontAcrossCanvasesAndTheTree) {
    GameObject* popup = MakeCanvas("Popup", 5);  // enabled after the main canvas but sorted above it anyway
    MakeBox("PopupBox", popup, {0, 0}, {10, 10});
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {100, 100});
    MakeBox("Child", panel, {0, 0}, {10, 10});
    MakeBox("Hidden", panel, {0, 0}, {10, 10})->SetActive(false);
    MakeBox("Last", canvas, {0, 0}, {10, 10});
    EXPECT_EQ(Names(UiDrawList::Build()), (std::vector<std::string>{"Panel", "Child", "Last", "PopupBox"}));
}

TEST_F(UiDrawListTest, ItemsCarryScreenCornersClipAndGroupAlpha) {
    GameObject* view = MakeBox("View", canvas, {0, 0}, {200, 100});
    view->AddComponent<RectMask2D>();
    view->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeBox("Row", view, {0, 80}, {200, 40});
    const auto items = UiDrawList::Build();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].clip.has_value()) << "a mask does not clip its own shape";
    ASSERT_TRUE(items[1].clip.has_value());
    // The view is 100 high around the screen centre (540, 960), so its clip runs from y 910 to
    // 1010.
    EXPECT_FLOAT_EQ(items[1].clip->y, 910.0f);
    EXPECT_FLOAT_EQ(items[1].clip->height, 100.0f);
    // Corner 0 is bottom left and corner 2 top right. The row spans y 1020 to 1060, wholly above
    // the clip, and is still listed with its clip attached.
    EXPECT_EQ(items[1].corners[0], (Vec2{440, 1020}));
    EXPECT_EQ(items[1].corners[2], (Vec2{640, 1060}));
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
}

TEST_F(UiDrawListTest, HiddenMaskGraphicIsMarkedAsStencilOnly) {
    GameObject* view = MakeBox("View", canvas, {0, 0}, {200, 100});
    view->AddComponent<Mask>()->showMaskGraphic = false;
    const auto items = UiDrawList::Build();
    ASSERT_EQ(items.size(), 1u);
    // The graphic stays in the list because its shape is still needed for masking.
    EXPECT_TRUE(items[0].maskShapeOnly);
}

}  // namespace
