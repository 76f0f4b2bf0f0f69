#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.h"
#include "engine/ui/ScrollIndicator.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 400×400 view with a 380-long track beside it; the column below it is as tall as each case asks.
class UiScrollIndicatorTest : public uitest::UiScene {
protected:
    // `between` adds behaviours whose LateUpdate runs after the view's and before the indicator's.
    void Build(float contentHeight, const std::function<void(GameObject&)>& between = {}) {
        GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        if (between) between(*view);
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

// Scrolls its view to the end from its LateUpdate.
class ScrollsToTheEnd : public Behaviour {
public:
    ScrollRect* scroll = nullptr;
    bool armed = false;
    void LateUpdate() override {
        if (armed && scroll != nullptr) scroll->SetVerticalNormalizedPosition(0.0f);
    }
};

TEST_F(UiScrollIndicatorTest, TheThumbFollowsTheColumnWhateverMovesItInTheFrame) {
    // The indicator may take the view's own measurement when nothing ran between the two; each case moves the
    // column after that measurement within the same frame, and the thumb must still show where it ends.
    constexpr float kTop = (380.0f - 95.0f) / 2.0f;
    struct Case {
        const char* name;
        bool moverBetween;   // a behaviour called between the view and the indicator scrolls to the end
        bool listenerMoves;  // the view's change listener scrolls to the end
        float thumbY;
    };
    const Case cases[] = {
        {"a behaviour called between them", true, false, -kTop},
        {"a listener of the view", false, true, -kTop},
        {"nothing moved it", false, false, kTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        canvas = MakeCanvas("Canvas", 0);
        ScrollsToTheEnd* mover = nullptr;
        Build(1600.0f, [&](GameObject& view) {
            if (c.moverBetween) mover = GameObject::Create("Mover", view.transform())->AddComponent<ScrollsToTheEnd>();
        });
        Frame(2);  // the quiet behaviours between them leave the pass; the view and the indicator meet
        ASSERT_NEAR(thumb->anchoredPosition.y, kTop, 0.5f);
        if (mover != nullptr) {
            mover->scroll = scroll;
            mover->armed = true;
        }
        if (c.listenerMoves) {
            scroll->onValueChanged.AddListener([this](Vec2) { scroll->SetVerticalNormalizedPosition(0.0f); });
            content->anchoredPosition.y += 10.0f;  // a change the view reports in its next LateUpdate
        }
        Frame();
        EXPECT_NEAR(thumb->anchoredPosition.y, c.thumbY, 0.5f);
    }
}

TEST_F(UiScrollIndicatorTest, AColumnThatFitsShowsNeitherTrackNorFade) {
    Build(300.0f);
    EXPECT_FALSE(indicator->IsScrollable());
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_FALSE(thumb->transform()->parent()->gameObject()->activeSelf());
}

}  // namespace
