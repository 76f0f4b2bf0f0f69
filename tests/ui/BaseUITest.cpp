/*
 * Checks what a panel inherits for its buttons, labels and timers by opening small JSON templates
 * and stepping frames by hand. A press goes through the guards (own animation, cooldown, counted
 * panel animation) and, if it passes, ends in a command that TracePanel records by button name in
 * clicks. The press and cooldown guards outlive a single call, so tests let time run out or clear
 * the record before pressing again. Panels are opened through ui only after their template has
 * been written.
 */
#include <gtest/gtest.h>

#include "PanelScene.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/Sdk.h"

namespace paneltest {
namespace {

class BaseUITest : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        BuildRoot();
        WriteTemplate("UITest", Panel("UITest", "TracePanel", 0, 1, 0, 0, "", R"([
            {"name": "btnOk", "rect": {"sizeDelta": [300, 120], "localScale": [2, 2, 1]},
             "components": [{"type": "Image"}, {"type": "Button"}],
             "children": [{"name": "label", "components": [{"type": "Text", "text": "OK"}]}]}])"));
        // The template names TracePanel as its component, which is what makes this downcast valid.
        // Another component name there would need another type here.
        panel = static_cast<TracePanel*>(ui->OpenUI(EUITYPE::UITest));
        ASSERT_NE(panel, nullptr);
        button = panel->transform()->Find("btnOk")->gameObject();
    }
    TracePanel* panel = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_F(BaseUITest, APressShrinksTheButtonThenRunsItsCommandAfterPointTwoSeconds) {
    panel->OnClick(button);
    EXPECT_TRUE(panel->uiBtnIsPrass);
    struct Sample {
        int frame;
        float scale;  // of the button's own 2
    };
    // The dip is 6 % of the button's own scale of 2, reached at frame 6 and half undone by frame
    // 9: 1.94, 1.88, 1.94. A tween that assumed a base scale of 1 would miss all three.
    const Sample samples[] = {{3, 2.0f * (1.0f - 0.06f * 0.5f)}, {6, 2.0f * 0.94f}, {9, 2.0f * (1.0f - 0.06f * 0.5f)}};
    int at = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the press, so only the difference is stepped: 3, 3 and 3.
        Frames(s.frame - at);
        at = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(button->transform()->localScale.x, s.scale, 1e-3f);
        EXPECT_TRUE(panel->clicks.empty());
    }
    // Frame 13 after the press. The command was still waiting at frame 9, so it has to fire in
    // these four frames.
    Frames(4);
    EXPECT_EQ(panel->clicks, (std::vector<std::string>{"btnOk"}));
    EXPECT_FALSE(panel->uiBtnIsPrass);
    EXPECT_FLOAT_EQ(button->transform()->localScale.x, 2.0f);
    ASSERT_FALSE(engine::AudioOutput::Null().log.empty());
    EXPECT_EQ(engine::AudioOutput::Null().log.back().clip, "Audio/button");
}

TEST_F(BaseUITest, PressesAreDroppedWhileAGuardHolds) {
    struct Case {
        const char* what;
        bool animating;
        float cooldown;
        bool pressing;
        const char* log;
    };
    const Case cases[] = {
        {"own press animation", false, 0.0f, true, "uiBtnIsPrass"},
        {"cooldown running", false, 0.5f, false, "interval"},
        {"panel animation counted", true, 0.0f, false, "isPlayAnction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->clicks.clear();
        // OnClick leaves uiBtnIsPrass set until its animation ends, and that flag is what turns
        // away the direct press below.
        if (c.pressing) panel->OnClick(button);
        if (c.cooldown > 0.0f) manager_->SetInterval(c.cooldown);
        if (c.animating) manager_->SetIsPlayAnction(true);
        // Capturing starts after the guard is armed, so messages from arming it cannot satisfy the
        // check.
        engine::LogCapture log;
        panel->OnClickNoAnction(button);
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_TRUE(panel->clicks.empty());
        // The hold is counted, so each true needs its false. Left unbalanced, it would also block
        // the second press of this case.
        if (c.animating) manager_->SetIsPlayAnction(false);
        Seconds(1.0f);  // the cooldown runs out (BaseScene_Rs ticks it in the game)
        manager_->Tick(1.0f);
        // In the first case the press that armed the guard has run its own command by now. Without
        // this clear, clicks would hold btnOk twice.
        panel->clicks.clear();
        panel->OnClickNoAnction(button);
        EXPECT_EQ(panel->clicks, (std::vector<std::string>{"btnOk"}));
    }
}

TEST_F(BaseUITest, TwoPressesWithinPointTwoSecondsRunTheCommandOnce) {
    panel->OnClick(button);
    // Frame 6 is the middle of the first press's animation, so the second press meets the guard.
    // The 20 frames after it leave room for a wrongly accepted command to show up.
    Frames(6);
    panel->OnClick(button);
    Frames(20);
    EXPECT_EQ(panel->clicks, (std::vector<std::string>{"btnOk"}));
}

TEST_F(BaseUITest, ATemplateCooldownStartsOnAPassedPressAndBlocksTheNext) {
    panel->clickCooldown = 0.5f;
    panel->OnClickNoAnction(button);
    // Nothing ticks the manager between the presses, so the interval is still the full 0.5 and the
    // next press is refused.
    EXPECT_FLOAT_EQ(manager_->interval(), 0.5f);
    engine::LogCapture log;
    panel->OnClickNoAnction(button);
    EXPECT_TRUE(log.Contains("interval"));
    EXPECT_EQ(panel->clicks.size(), 1u);
}

TEST_F(BaseUITest, GreyingSwitchesMaterialsAndInteractivity) {
    auto* image = button->GetComponent<engine::Image>();
    auto* label = button->transform()->Find("label")->gameObject()->GetComponent<engine::Text>();
    auto* btn = button->GetComponent<engine::Button>();
    struct Case {
        bool isGray, isText;
        const char* image;
        const char* text;
        bool interactable;
    };
    // The rows run in order on the same nodes. The first leaves the label's material alone because
    // isText is false, the second greys both, and the third has to undo what the second did.
    const Case cases[] = {
        {true, false, "shader/gray", "", false},
        {true, true, "shader/gray", "shader/gray", false},
        {false, true, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isGray ? "gray" : "normal") + (c.isText ? "+text" : ""));
        panel->SetState(button->transform(), c.isGray, c.isText);
        EXPECT_EQ(image->material, c.image);
        EXPECT_EQ(label->material, c.text);
        EXPECT_EQ(btn->interactable, c.interactable);
    }
}

TEST_F(BaseUITest, ADelayedCallRunsOnceAndNeverAfterThePanelIsGone) {
    int calls = 0;
    panel->SetDelay([&calls] { ++calls; }, 0.5f);
    // Checked at 0.4 s, 0.6 s and 1.6 s, that is before the 0.5 s delay, after it, and long enough
    // after to catch a repeat.
    Seconds(0.4f);
    EXPECT_EQ(calls, 0);
    Seconds(0.2f);
    EXPECT_EQ(calls, 1);
    Seconds(1.0f);
    EXPECT_EQ(calls, 1);
    panel->SetDelay([&calls] { ++calls; }, 0.5f);
    // Closed with the second call still pending. The count stays at 1, so closing has to cancel
    // the timer and not just hide the panel.
    ui->CloseUI(panel);
    Seconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseUITest, ACountingNumberShowsWholeNumbersRoundedUpAndEndsOnTheTarget) {
    auto* label = button->transform()->Find("label")->gameObject()->GetComponent<engine::Text>();
    std::vector<float> seen;
    bool done = false;
    (void)panel->JumpScoreEffect(
        label, 0.0f, 100.0f, 1.0f, 0.5f, [&done] { done = true; }, [&seen](float v) { seen.push_back(v); });
    // The count waits 0.5 s and then runs for 1 s. At 0.45 s no value has been reported yet, and
    // nine more frames take it past the start.
    Seconds(0.45f);
    EXPECT_TRUE(seen.empty());
    Frames(9);
    ASSERT_FALSE(seen.empty());
    // The callback gets the raw value and the label its ceiling: 9.3 reported means "10" shown.
    EXPECT_EQ(label->text, std::to_string(static_cast<int>(std::ceil(seen.back()))));
    Seconds(1.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(label->text, "100");
}

TEST_F(BaseUITest, ButtonBindingsInATemplateReachTheCommand) {
    WriteTemplate("UIResult", Panel("UIResult", "TracePanel", 2, 3, 0, 0, "", R"([
        {"name": "btnGo", "components": [{"type": "Image"},
          {"type": "Button", "onClick": [{"target": "", "component": "TracePanel", "method": "OnClickNoAnction",
                                          "object": "."}]}]}])"));
    auto* other = static_cast<TracePanel*>(ui->OpenUI(EUITYPE::UIResult));
    ASSERT_NE(other, nullptr);
    // Invoke goes through the binding read from the JSON instead of calling the panel. The
    // recorded btnGo shows that component, method and object were all resolved.
    ASSERT_TRUE(other->transform()->Find("btnGo")->gameObject()->GetComponent<engine::Button>()->Invoke());
    EXPECT_EQ(other->clicks, (std::vector<std::string>{"btnGo"}));
}

}  // namespace
}  // namespace paneltest

namespace paneltest {
namespace {

TEST_F(BaseUITest, UnhandledCommandsAndTheNotchShiftAreLogged) {
    // The panel's component is UIBase itself, so no subclass handles the command and the base's
    // own fallback runs.
    WriteTemplate("UIMain", Panel("UIMain", "UIBase", 3, 1, 0, 0, "", R"([{"name": "strip"}])"));
    UIBase* plain = ui->OpenUI(EUITYPE::UIMain);
    ASSERT_NE(plain, nullptr);
    engine::LogCapture log;
    plain->ClickByName("btnNope");
    EXPECT_TRUE(log.Contains("点击了btnNope未处理"));
    auto* strip = plain->transform()->Find("strip")->gameObject()->rectTransform();
    strip->anchoredPosition = {0.0f, 100.0f};
    // Read from Sdk instead of written as a number, so the check follows the notch height of the
    // platform it runs on.
    const float notch = static_cast<float>(Sdk::GetNotchScreen());
    plain->ShiPeiNotchScreen(strip);
    EXPECT_TRUE(log.Contains("适配刘海屏！！" + std::to_string(static_cast<int>(notch))));
    plain->ShiPeiNotchScreen(strip);  // twice on one node adds up
    // Both calls together take off one full notch: with a notch of 80, y ends at 20.
    EXPECT_FLOAT_EQ(strip->anchoredPosition.y, 100.0f - notch);
}

}  // namespace
}  // namespace paneltest
