#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ScrollIndicator.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 400×400 view with a 380-long track beside it; the column below it is as tall as each case asks.
class UiScrollIndicatorTest : public uitest::UiScene {
protected:
    void Build(float contentHeight) {
        GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Top edge at the view's: the content's centre sits half its overhang below the view's.
        content = MakeBox("Content", view, {0, (400.0f - contentHeight) / 2.0f}, {400, contentHeight}, false)
                      ->rectTransform();
        scroll->content = content;
        GameObject* track = MakeBox("track", view, {205, 0}, {10, 380});
        thumb = MakeBox("thumb", track, {0, 0}, {10, 50})->rectTransform();
        fade = MakeBox("fade", view, {0, -150}, {400, 100});
        indicator = view->AddComponent<ScrollIndicator>();
        indicator->trackPath = "track";
        indicator->thumbPath = "track/thumb";
        indicator->fadePath = "fade";
        indicator->Awake();
        indicator->LateUpdate();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* thumb = nullptr;
    GameObject* fade = nullptr;
    ScrollIndicator* indicator = nullptr;
};

TEST_F(UiScrollIndicatorTest, ATallColumnShowsItsShareAndPlaceAndAFadeUntilItsEnd) {
    Build(1600.0f);
    EXPECT_TRUE(indicator->IsScrollable());
    EXPECT_TRUE(fade->activeSelf()) << "more text below the view";
    // A quarter of the column shows: a quarter of the track, at its top.
    EXPECT_NEAR(thumb->Size().y, 95.0f, 0.5f);
    EXPECT_NEAR(thumb->anchoredPosition.y, (380.0f - 95.0f) / 2.0f, 0.5f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    indicator->LateUpdate();
    EXPECT_FALSE(fade->activeSelf()) << "the end is on screen";
    EXPECT_NEAR(thumb->anchoredPosition.y, -(380.0f - 95.0f) / 2.0f, 0.5f);
}

TEST_F(UiScrollIndicatorTest, AColumnThatFitsShowsNeitherTrackNorFade) {
    Build(300.0f);
    EXPECT_FALSE(indicator->IsScrollable());
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_FALSE(thumb->transform()->parent()->gameObject()->activeSelf());
}

}  // namespace
