/*
 * Exercises input fields, dropdowns, buttons, canvas groups and widget tweens in a small scene.
 * Pointer and key actions are only queued when a test asks for them; RunQueued or Frame then ticks
 * the world, after which the widget's state is read. Direct calls such as SetValue and
 * IsInteractable are checked without a tick. Table tests rebuild the scene for each case, because
 * they clear the world between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

class UiWidgetTest : public uitest::UiScene {
protected:
    // Builds a field in the middle of the canvas with a child Text to show its content, and
    // records each finished edit in `ended`. A limit of 0 means no limit. The label has to exist
    // before it is looked up by name.
    InputField* MakeField(ContentType type, int limit) {
        GameObject* go = MakeBox("Field", canvas, {0, 0}, {400, 80});
        MakeBox("Label", go, {0, 0}, {400, 80}, false)->AddComponent<Text>();
        auto* field = go->AddComponent<InputField>();
        field->contentType = type;
        field->characterLimit = limit;
        field->textComponent = go->transform()->Find("Label")->gameObject()->GetComponent<Text>();
        field->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
        return field;
    }
    // Texts reported by onEndEdit, in order, from every field that MakeField built; a test that
    // makes several fields must clear it in between.
    std::vector<std::string> ended;
};

TEST_F(UiWidgetTest, InputFieldFiltersTypedTextAndEndsOnReturn) {
    struct Case {
        const char* name;
        ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A minus counts only at the front, so "-12a-3" loses the letter and the second minus. In the
    // second case each \xC3\xA9 pair is one character, so a limit of 3 keeps five bytes and drops
    // the final s.
    const Case cases[] = {
        {"integer drops letters and inner minus", ContentType::IntegerNumber, 0, "-12a-3", "-123"},
        {"limit counts characters, not bytes", ContentType::Standard, 3, "\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9"},
        {"standard keeps everything printable", ContentType::Standard, 0, "Level 7!", "Level 7!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the world destroys the old canvas and field, so the canvas pointer must be
        // replaced before MakeField uses it again.
        World::Get().Clear();
        ended.clear();
        canvas = MakeCanvas("Canvas", 0);
        InputField* field = MakeField(c.type, c.limit);
        // The order matters: the tap gives the field focus, the typed text goes to the focused
        // field, and Return ends the edit.
        input->Tap(Screen({0, 0}));
        input->Type(c.typed);
        input->Key(KeyCode::Return);
        RunQueued();
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_EQ(field->textComponent->text, c.kept);
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(ended, (std::vector<std::string>{c.kept}));
    }
}

TEST_F(UiWidgetTest, BackspaceRemovesAWholeCharacterAndTappingElsewhereEndsTheEdit) {
    InputField* field = MakeField(ContentType::Standard, 0);
    // Three bytes but two characters: removing a single byte would leave half of the last
    // character behind.
    field->SetText("a\xC3\xA9");
    input->Tap(Screen({0, 0}));
    input->Key(KeyCode::Backspace);
    RunQueued();
    EXPECT_EQ(field->text(), "a");
    EXPECT_TRUE(field->isFocused());
    // The field reaches only 40 units above the centre, so a tap at 500 lands well outside it.
    input->Tap(Screen({0, 500}));
    RunQueued();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"a"}));
}

TEST_F(UiWidgetTest, DropdownClampsItsValueAndNotifiesOnlyOnChange) {
    GameObject* go = MakeBox("Drop", canvas, {0, 0}, {300, 60});
    MakeBox("Caption", go, {0, 0}, {300, 60}, false)->AddComponent<Text>();
    auto* drop = go->AddComponent<Dropdown>();
    drop->captionText = go->transform()->Find("Caption")->gameObject()->GetComponent<Text>();
    drop->options = {{"Easy", ""}, {"Hard", ""}};
    std::vector<int> seen;
    drop->onValueChanged.AddListener([&seen](int v) { seen.push_back(v); });
    // With two options the highest index is 1, so 5 becomes 1 and is reported. Setting 1 again
    // changes nothing and stays silent, and -1 becomes 0, which is reported.
    drop->SetValue(5);
    drop->SetValue(1);
    drop->SetValue(-1);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    EXPECT_EQ(drop->captionText->text, "Easy");
}

TEST_F(UiWidgetTest, ColourTintFollowsPressReleaseAndGroupInteractivity) {
    GameObject* go = MakeBox("Btn", canvas, {0, 0}, {200, 100});
    auto* button = go->AddComponent<Button>();
    const Image* image = go->GetComponent<Image>();
    // Only a press is queued, so the finger is still down when the pressed colour is checked.
    input->Press(Screen({0, 0}));
    RunQueued();
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    input->Release();
    RunQueued();
    EXPECT_EQ(image->tint, button->colors.normalColor) << "a lifted finger leaves no highlight behind";
    // The group sits on the canvas, not on the button, so the disabled state has to come down from
    // an ancestor. The tint is read after one more frame.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Frame();
    EXPECT_EQ(image->tint, button->colors.disabledColor);
}

TEST_F(UiWidgetTest, ButtonFollowsEveryCanvasGroupChangeAboveItAtOnce) {
    // Each case asks once (filling the button's cached groups), changes a group or a link above the button, and
    // expects the very next question, in the same frame, to see it.
    struct Objects {
        GameObject* outer;   // the canvas's child, holding `panel`
        GameObject* panel;   // holds the button; carries a group
        GameObject* locked;  // a separate holder under a non-interactable group
        Button* button;
        CanvasGroup* group;  // on `panel`
    };
    struct Case {
        const char* name;
        void (*change)(const Objects&);
        bool interactable;
    };
    const Case cases[] = {
        {"group made non-interactable", [](const Objects& o) { o.group->interactable = false; }, false},
        {"group added above, locked",
         [](const Objects& o) { o.outer->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"locked group above, ignored by the panel's",
         [](const Objects& o) {
             // The lock above would block the button, but the panel's group stops the lookup
             // before it gets there.
             o.outer->AddComponent<CanvasGroup>()->interactable = false;
             o.group->ignoreParentGroups = true;
         },
         true},
        {"locked group switched off",
         [](const Objects& o) {
             // A disabled group has no say, so its interactable flag being false must not matter.
             o.group->interactable = false;
             o.group->SetEnabled(false);
         },
         true},
        {"button moved under a locked holder",
         [](const Objects& o) { o.button->transform()->SetParent(o.locked->transform(), false); }, false},
        {"nothing changed", [](const Objects&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        canvas = MakeCanvas("Canvas", 0);
        Objects o{};
        o.outer = MakeBox("Outer", canvas, {0, 0}, {600, 600}, false);
        o.panel = MakeBox("Panel", o.outer, {0, 0}, {400, 400}, false);
        o.group = o.panel->AddComponent<CanvasGroup>();
        o.locked = MakeBox("Locked", canvas, {0, 0}, {100, 100}, false);
        o.locked->AddComponent<CanvasGroup>()->interactable = false;
        o.button = MakeBox("Btn", o.panel, {0, 0}, {200, 100})->AddComponent<Button>();
        // This first question fills the cache from a known interactable state. Without it, the
        // check after the change could pass even if stale groups were never dropped.
        ASSERT_TRUE(o.button->IsInteractable());
        c.change(o);
        EXPECT_EQ(o.button->IsInteractable(), c.interactable);
    }
}

TEST_F(UiWidgetTest, FadeAndFillTweensReachTheirEndAndDieWithTheirWidget) {
    GameObject* go = MakeBox("Bar", canvas, {0, 0}, {200, 20});
    auto* image = go->GetComponent<Image>();
    image->type = ImageType::Filled;
    image->fillAmount = 0.0f;
    (void)DOFade(image, 0.0f, 0.5f);
    (void)DOFillAmount(image, 0.75f, 0.5f);
    auto* group = canvas->AddComponent<CanvasGroup>();
    (void)DOFade(group, 0.25f, 0.5f);
    // 40 frames are about 0.67 seconds, enough for the half-second tweens to finish.
    Frame(40);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    (void)DOColor(image, Color{0, 0, 1, 1}, 1.0f);
    // Destroyed while the one-second colour tween is still running; the 70 frames that follow last
    // longer than that tween would have.
    Object::Destroy(go);
    Frame(70);  // the tween must not touch the destroyed image
    LogCapture log;
    // The cast picks the Graphic overload, since a bare nullptr would fit the CanvasGroup one as
    // well. A missing widget gives an inactive tween and a log message, so the capture must
    // already be in place.
    EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("DOFade on a missing widget"));
}

}  // namespace
