/*
 * Checks which object a screen point hits and whether scripted presses, taps and swipes reach the
 * listeners of the widget there. Tests build boxes under a canvas, then either raycast directly or
 * script the pointer through input, call RunQueued and compare a counter filled by the listener.
 * Tests that loop over a table clear the world for each case and must make a new canvas before
 * building, since the old pointer belongs to the cleared world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class UiEventSystemTest : public uitest::UiScene {
protected:
    // Keeps the order RaycastAll reports, topmost first, so one comparison checks both which
    // objects are hit and how they stack.
    std::vector<std::string> HitNames(Vec2 screen) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::RaycastAll(screen)) names.push_back(r.gameObject->name());
        return names;
    }
};

TEST_F(UiEventSystemTest, RaycastPutsHigherCanvasThenLaterSiblingThenChildOnTop) {
    MakeBox("Back", canvas, {0, 0}, {400, 400});
    GameObject* front = MakeBox("Front", canvas, {0, 0}, {400, 400});
    MakeBox("FrontChild", front, {0, 0}, {100, 100});
    GameObject* popup = MakeCanvas("Popup", 5);
    MakeBox("PopupBox", popup, {0, 0}, {100, 100});
    MakeBox("Elsewhere", canvas, {500, 0}, {10, 10});
    // PopupBox wins by its canvas, FrontChild by being a child of Front, and Front by being a
    // later sibling of Back. Elsewhere starts at x = 495 and is missed by both probes.
    EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"PopupBox", "FrontChild", "Front", "Back"}));
    // The 100-wide boxes end at x = 50 and the 400-wide ones at 200, so only the latter are under
    // 150.
    EXPECT_EQ(HitNames(Screen({150, 0})), (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(UiEventSystemTest, RaycastSkipsWhatCannotTakeThePointer) {
    struct Case {
        const char* name;
        void (*setup)(GameObject& box, GameObject& parent);
        bool hit;
    };
    // Each setup changes one thing about the box or its parent before the probe. The lambdas
    // capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"plain", [](GameObject&, GameObject&) {}, true},
        {"raycastTarget off", [](GameObject& b, GameObject&) { b.GetComponent<Image>()->raycastTarget = false; },
         false},
        {"inactive", [](GameObject& b, GameObject&) { b.SetActive(false); }, false},
        {"graphic disabled", [](GameObject& b, GameObject&) { b.GetComponent<Image>()->SetEnabled(false); }, false},
        {"group blocks off", [](GameObject&, GameObject& p) { p.AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         false},
        {"group alpha 0 still blocks", [](GameObject&, GameObject& p) { p.AddComponent<CanvasGroup>()->alpha = 0; },
         true},
        {"inner group ignores parents",
         [](GameObject& b, GameObject& p) {
             p.AddComponent<CanvasGroup>()->blocksRaycasts = false;
             // The parent's group alone would stop the hit, as in the case above; the box's own
             // group cuts that inheritance.
             b.AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"outside parent mask", [](GameObject&, GameObject& p) { p.AddComponent<RectMask2D>(); }, false},
        // Shrunk to nothing: the rect collapses onto the probed point, which must still miss.
        {"scaled to 0",
         [](GameObject& b, GameObject&) {
             b.transform()->localScale = {0, 0, 1};
         },
         false},
        {"scaled to 0 in x only",
         [](GameObject& b, GameObject&) {
             // One collapsed axis is enough to leave no area to hit.
             b.transform()->localScale = {0, 1, 1};
         },
         false},
        {"parent scaled to 0",
         [](GameObject&, GameObject& p) {
             p.transform()->localScale = {0, 0, 1};
         },
         false},
        {"zero rect",
         [](GameObject& b, GameObject&) {
             b.rectTransform()->sizeDelta = {0, 0};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        canvas = MakeCanvas("Canvas", 0);
        // Parent ends at x = 50 and Box covers 60 to 100, so the probe at 80 lies outside Parent.
        // A child is still hit there until a mask on the parent clips it.
        GameObject* parent = MakeBox("Parent", canvas, {0, 0}, {100, 100}, false);
        GameObject* box = MakeBox("Box", parent, {80, 0}, {40, 40});  // right half pokes out of the parent
        c.setup(*box, *parent);
        // The update comes after setup, so the rect read next and the raycast both see the changed
        // scene.
        Canvas::ForceUpdateCanvases();
        const Rect r = box->rectTransform()->WorldRect();  // canvas world space is screen pixels here
        // The probe point is taken from the rect as it is after setup, so it follows a box that
        // has shrunk or whose parent has collapsed. Hitting nothing and hitting another object
        // both count as a miss.
        EXPECT_EQ(EventSystem::RaycastTop({r.x + r.width * 0.5f, r.y + r.height * 0.5f}) == box, c.hit);
    }
}

TEST_F(UiEventSystemTest, ButtonClicksOnlyWhenReleasedOverItWithoutDragging) {
    struct Case {
        const char* name;
        Vec2 release;  // from the button centre
        bool clicked;
    };
    const Case cases[] = {
        {"released inside", {5, 5}, true},
        {"released outside", {300, 0}, false},
        {"slid out and back", {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        canvas = MakeCanvas("Canvas", 0);
        GameObject* go = MakeBox("Btn", canvas, {0, 0}, {200, 100});
        auto* button = go->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&clicks] { ++clicks; });
        input->Press(Screen({0, 0}));
        // The detour is chosen by the case's name, so this text and the one in the table must stay
        // the same. At x = 300 the pointer is well off the button, which ends at 100.
        if (std::string(c.name) == "slid out and back") input->MoveTo(Screen({300, 0}));
        input->MoveTo(Screen(c.release));
        input->Release();
        RunQueued();
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    }
}

TEST_F(UiEventSystemTest, NonInteractableButtonIgnoresTapsAndScriptedInvoke) {
    GameObject* go = MakeBox("Btn", canvas, {0, 0}, {200, 100});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // The group sits on the canvas, an ancestor of the button, so the button is blocked without
    // any change to its own interactable flag.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    input->Tap(Screen({0, 0}));
    RunQueued();
    EXPECT_FALSE(button->Invoke());
    EXPECT_EQ(clicks, 0);
    canvas->GetComponent<CanvasGroup>()->interactable = true;
    EXPECT_TRUE(button->Invoke());
    // Invoke runs the listener at once, with no RunQueued needed. A count of 1 also shows that the
    // earlier tap was dropped and not kept for later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, AButtonThatBecomesReachableBetweenTapsTakesTheNextTap) {
    // Idle frames pass between the taps, so nothing may be remembered from the first one.
    struct Case {
        const char* name;
        // block runs before the first tap and unblock before the second; each pair must restore
        // exactly what it changed, or the second tap would fail for the wrong reason.
        void (*block)(Button& button, GameObject& cover);
        void (*unblock)(Button& button, GameObject& cover);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, GameObject&) { b.interactable = false; },
         [](Button& b, GameObject&) { b.interactable = true; }},
        {"inactive", [](Button& b, GameObject&) { b.gameObject()->SetActive(false); },
         [](Button& b, GameObject&) { b.gameObject()->SetActive(true); }},
        {"raycast target off", [](Button& b, GameObject&) { b.GetComponent<Image>()->raycastTarget = false; },
         [](Button& b, GameObject&) { b.GetComponent<Image>()->raycastTarget = true; }},
        {"elsewhere",
         [](Button& b, GameObject&) {
             // At x = 400 the 200-wide button covers 300 to 500, so a tap at 0 misses it.
             b.gameObject()->rectTransform()->anchoredPosition = {400, 0};
         },
         [](Button& b, GameObject&) {
             b.gameObject()->rectTransform()->anchoredPosition = {0, 0};
         }},
        {"covered", [](Button&, GameObject& c) { c.SetActive(true); },
         [](Button&, GameObject& c) { c.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        canvas = MakeCanvas("Canvas", 0);
        GameObject* go = MakeBox("Btn", canvas, {0, 0}, {200, 100});
        auto* button = go->AddComponent<Button>();
        // Made after the button, so as a later sibling it lies on top, and at 300×300 it hides the
        // button completely. It starts inactive so that it plays no part in the other cases.
        GameObject* cover = MakeBox("Cover", canvas, {0, 0}, {300, 300});
        cover->SetActive(false);
        int clicks = 0;
        button->onClick.AddListener([&clicks] { ++clicks; });
        c.block(*button, *cover);
        input->Tap(Screen({0, 0}));
        RunQueued();
        // Idle frames with the button still blocked give a late click from the first tap the
        // chance to show up.
        Frame(3);
        EXPECT_EQ(clicks, 0);
        c.unblock(*button, *cover);
        input->Tap(Screen({0, 0}));
        RunQueued();
        // The counter is never reset, so 1 means that the second tap clicked and the first did
        // not.
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(UiEventSystemTest, ChildGraphicOfAButtonPassesTheClickUp) {
    GameObject* go = MakeBox("Btn", canvas, {0, 0}, {200, 100});
    auto* button = go->AddComponent<Button>();
    // The label lies over the button's centre and takes the hit, but has no Button itself, so the
    // click has to travel to its parent.
    MakeBox("Label", go, {0, 0}, {50, 50});
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    input->Tap(Screen({0, 0}));
    RunQueued();
    EXPECT_EQ(clicks, 1);
}

// Fixtures reset the process between cases but install the input step once: the reset must keep the UI's
// dispatch in that step, or taps stop reaching the widgets.
TEST_F(UiEventSystemTest, AResetKeepsTheInstalledInputStepDispatchingToTheWidgets) {
    ProcessState::ResetAll();
    auto source = std::make_unique<platform::ScriptedInputSource>();
    // The raw pointer has to be taken before the move below hands ownership to Input. It is valid
    // only as long as Input keeps this source.
    input = source.get();
    Input::SetSource(std::move(source));
    // A canvas is made here because the fixture's one dates from before the reset.
    GameObject* go = MakeBox("Btn", MakeCanvas("Canvas", 0), {0, 0}, {200, 100});
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    input->Tap(Screen({0, 0}));
    RunQueued();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, DraggingAScrollListCancelsTheClickOfTheButtonUnderThePointer) {
    GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    // Three times as tall as the view, which leaves the list 800 units to scroll.
    GameObject* content = MakeBox("Content", view, {0, 0}, {400, 1200}, false);
    scroll->content = content->rectTransform();
    scroll->horizontal = false;
    GameObject* item = MakeBox("Item", content, {0, 0}, {300, 100});
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    // The pointer goes down on the item's centre and moves 100 up in four steps.
    input->Swipe(Screen({0, 0}), Screen({0, 100}), 4);
    RunQueued();
    EXPECT_EQ(clicks, 0);
    // With more than 50 units moved, the 100-high item is still under the pointer at y = 100. The
    // release is therefore over the button, and only the drag can have cancelled the click.
    EXPECT_GT(content->rectTransform()->anchoredPosition.y, 50.0f) << "the content followed the finger";
}

TEST_F(UiEventSystemTest, ToggleFlipsOnClickAndReportsTheNewValue) {
    GameObject* go = MakeBox("Toggle", canvas, {0, 0}, {100, 100});
    auto* toggle = go->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    input->Tap(Screen({0, 0}));
    input->Tap(Screen({0, 0}));
    RunQueued();
    toggle->SetIsOnWithoutNotify(true);
    // The first report is false, so a new toggle starts switched on. Exactly two entries also
    // means that SetIsOnWithoutNotify did not reach the listener.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
