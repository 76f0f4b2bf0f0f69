// The economy guide on its shipped template: how a highlight frames its target and places the tip, what a tap on
// the target or the frame does, step 1 on the real top bar, the withdraw steps on the real withdraw panel, and
// that a lifted control never outlives its step.
#include <string>

#include "PanelScene.h"
#include "economy/WZManage_Rs.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"
#include "ui/GuideHandPlacement.h"
#include "ui/UIGameTop_Rs.h"
#include "ui/UIGuide_Rs.h"
#include "ui/UIWithdraw_Rs.h"

#include <nlohmann/json.hpp>

namespace guide_test {

using paneltest::PanelScene;
using paneltest::Shipped;
using paneltest::ShippedWith;
using paneltest::TracePanel;

// A control at (0, y) of a full-screen panel; with a button, pressing it records "btn" on the panel.
std::string Control(const std::string& name, float y, bool withButton) {
    // The handler passes the pressed control itself as its argument, and the tap test reads the
    // control's own name, "target", from the panel's clicks. The leading comma lets this text
    // follow the Image entry directly; without a button the array ends there.
    const std::string button = withButton
                                   ? R"(, {"type": "Button", "onClick": [{"target": "", "component": "TracePanel",
                         "method": "OnClickNoAnction", "object": "."}]})"
                                   : "";
    // The 300 by 100 size is what the frame expectations build on: the guide's mask comes out at
    // 310 by 110, 5 wider on each side.
    return R"({"name": ")" + name + R"(", "rect": {"anchoredPosition": [0, )" + std::to_string(y) +
           R"(], "sizeDelta": [300, 100]}, "components": [{"type": "Image", "raycastTarget": true})" + button + "]}";
}

// Counts by exact name over everything sent since WZManage_Rs was last reset, so a test that loops
// over cases has to reset it to get a count per case.
int CountEvents(const std::string& name) {
    int n = 0;
    for (const AnalyticsEvent& e : WZManage_Rs::SentEvents()) n += e.name == name ? 1 : 0;
    return n;
}

class Guide : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetUpEconomy({"UIGuide_Rs", "UIWithdraw_Rs"}));
        UIGameTop_Rs::ConnectEconomy();
        BaseUI::effectPlayer = [](std::string_view) {};
        WZManage_Rs::Data().arrSelectSkinId = {1, 2, 3};
    }
    void TearDown() override {
        BaseUI::effectPlayer = nullptr;
        PanelScene::TearDown();
    }

    // The cast gives null both when the panel did not open and when the template carries another
    // class, so callers check the result before using it.
    UIGuide_Rs* OpenGuide() { return dynamic_cast<UIGuide_Rs*>(ui->OpenUI(EUITYPE::UIGuide_Rs)); }
    // An empty json stands for the shipped bar. The template is rewritten on each call, so a
    // variant from an earlier call does not linger.
    UIGameTop_Rs* OpenTop(const std::string& json = "") {
        WriteTemplate("UIGameTop_Rs", json.empty() ? Shipped("UIGameTop_Rs") : json);
        return dynamic_cast<UIGameTop_Rs*>(ui->OpenUI(EUITYPE::UIGameTop_Rs));
    }
    // A Main-layer panel holding the given controls.
    TracePanel* OpenLender(const std::string& children, int outType = 0) {
        // With the default outType of 0 the panel is destroyed on closing, so a looped test gets a
        // fresh one with its own controls. The bar cases further down show the other value in use:
        // 1 parks the panel.
        WriteTemplate("UITest", Panel("UITest", "TracePanel", 0, 1, outType, 1, "", "[" + children + "]"));
        return dynamic_cast<TracePanel*>(ui->OpenUI(EUITYPE::UITest));
    }
    // A missing CanvasGroup gives -1, which matches neither the hidden value 0 nor the shown value
    // 1, so it can't pass for either state.
    static float Alpha(const UIGuide_Rs* g) {
        const auto* group = g->gameObject()->GetComponent<engine::CanvasGroup>();
        return group != nullptr ? group->alpha : -1.0f;
    }
    // Without a CanvasGroup nothing holds taps back, so that counts as taking them, and a check
    // for a hidden guide fails if the group is missing.
    static bool TakesTaps(const UIGuide_Rs* g) {
        const auto* group = g->gameObject()->GetComponent<engine::CanvasGroup>();
        return group == nullptr || group->blocksRaycasts;
    }
    static engine::Button* MaskButton(const UIGuide_Rs* g) {
        return g->mask.Get()->gameObject()->GetComponent<engine::Button>();
    }
};

TEST_F(Guide, FramesTheTargetWhereItStandsAndPutsTheTipBelowHighTargetsAndAboveLowOnes) {
    struct Case {
        const char* name;
        float y;
        std::optional<float> tipNodeY;
        float tipY;  // 80 past the frame's edge; the frame is 110 high
    };
    const Case cases[] = {
        {"high target", 200.0f, {}, 200.0f - 55.0f - 80.0f},
        {"low target", 100.0f, {}, 100.0f + 55.0f + 80.0f},
        {"just above the line", 171.0f, {}, 171.0f - 55.0f - 80.0f},
        {"on the line", 170.0f, {}, 170.0f + 55.0f + 80.0f},
        {"given tip place", 200.0f, -300.0f, -300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TracePanel* lender = OpenLender(Control("plain", -400.0f, false) + "," + Control("target", c.y, true));
        UIGuide_Rs* guide = OpenGuide();
        ASSERT_NE(lender, nullptr);
        ASSERT_NE(guide, nullptr);
        engine::Transform* target = lender->transform()->Find("target");
        const engine::Vec3 where = target->position();
        guide->ShowGuide(target, "Enter redeem page", {}, false, c.tipNodeY);
        EXPECT_EQ(target->parent(), guide->content.Get());
        EXPECT_NEAR(target->position().y, where.y, 0.01f);
        EXPECT_NEAR(guide->mask->position().y, where.y, 0.01f);
        EXPECT_EQ(guide->mask->sizeDelta, (engine::Vec2{310.0f, 110.0f}));
        // The fingertip touches the frame's edge on the side away from the tip, the hand outside the frame.
        const float edge = 55.0f - GuideHandPlacement::kTouch;
        EXPECT_NEAR(guide->hand->position().y, c.tipY < where.y ? where.y + edge : where.y - edge, 0.01f);
        auto* tip = dynamic_cast<engine::RectTransform*>(guide->tipNode.Get());
        EXPECT_NEAR(tip->anchoredPosition.y, c.tipY, 0.01f);
        EXPECT_EQ(tip->anchoredPosition.x, 0.0f);
        EXPECT_TRUE(tip->gameObject()->activeSelf());
        EXPECT_EQ(guide->tipNode->Find("Text")->gameObject()->GetComponent<engine::Text>()->text, "Enter redeem page");
        EXPECT_EQ(Alpha(guide), 1.0f);
        ui->CloseUI(guide);
        ui->CloseUI(lender);
        Frame();
    }
}

TEST_F(Guide, ATapOnTheTargetOrOnTheFrameAdvancesOnceAndGivesTheTargetBackInItsPlace) {
    struct Case {
        const char* name;
        bool withButton;
        bool tapFrame;  // else the target's own button
    };
    const Case cases[] = {{"target with a button", true, false}, {"target without one", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TracePanel* lender = OpenLender(Control("target", 300.0f, c.withButton) + "," + Control("other", -300, true));
        UIGuide_Rs* guide = OpenGuide();
        ASSERT_NE(guide, nullptr);
        engine::Transform* target = lender->transform()->Find("target");
        // This is the place relative to the panel. The panel moves up by 50 below, so going back
        // by screen position would leave the control at 250 instead of its original 300.
        const engine::Vec2 placed = target->gameObject()->rectTransform()->anchoredPosition;
        int advanced = 0;
        guide->ShowGuide(
            target, "", [&] { ++advanced; }, false);
        // Its panel moves while the control is away (a list scrolled, a panel parked): it goes back to its place
        // in the panel, not to the screen spot it left.
        lender->gameObject()->rectTransform()->anchoredPosition.y += 50.0f;
        EXPECT_FALSE(guide->tipNode->gameObject()->activeSelf());  // no tip text, no tip box
        // Taps go to the target when it can take them; the frame only stands in for one without a button.
        EXPECT_EQ(guide->mask->gameObject()->GetComponent<engine::Image>()->raycastTarget, !c.withButton);
        EXPECT_EQ(engine::CanvasGroup::BlocksRaycasts(*target->gameObject()), c.withButton);
        engine::Button* press = c.tapFrame ? MaskButton(guide) : target->gameObject()->GetComponent<engine::Button>();
        ASSERT_TRUE(press->Invoke());
        EXPECT_EQ(advanced, 1);
        // The lifted button keeps its own action: one tap both advances the guide and reaches the
        // panel's handler. A tap on the frame advances without the panel hearing of it.
        EXPECT_EQ(lender->clicks, c.withButton ? std::vector<std::string>{"target"} : std::vector<std::string>{});
        EXPECT_EQ(target->parent(), lender->transform());
        // The target was the first child, ahead of "other". Sibling order decides what is drawn on
        // top, so it has to return to index 0 and not to the end of the list.
        EXPECT_EQ(target->GetSiblingIndex(), 0);
        EXPECT_EQ(target->gameObject()->rectTransform()->anchoredPosition, placed);
        EXPECT_EQ(Alpha(guide), 0.0f);
        EXPECT_FALSE(TakesTaps(guide));  // hidden between steps, it must not swallow the player's taps
        EXPECT_FALSE(guide->clickLintener.has_value());
        (void)press->Invoke();
        EXPECT_EQ(advanced, 1);  // the listener went with the first tap
        ui->CloseUI(guide);
        ui->CloseUI(lender);
        Frame();
    }
}

TEST_F(Guide, ABrokenTemplateWhoseFrameCannotBeTappedSkipsTheStepInsteadOfHanging) {
    nlohmann::json tree = nlohmann::json::parse(Shipped("UIGuide_Rs"));
    auto& frame = tree["children"][0];
    ASSERT_EQ(frame["name"], "mask");
    // Erasing by index relies on the Button being the mask's second component in the shipped
    // template. The name check above guards the child's position, not this order.
    frame["components"].erase(1);  // its Button
    WriteTemplate("UIGuide_Rs", tree.dump());
    TracePanel* lender = OpenLender(Control("target", 0.0f, false));
    UIGuide_Rs* guide = OpenGuide();
    engine::Transform* target = lender->transform()->Find("target");
    // The capture has to exist before ShowGuide, because the step is skipped and logged inside
    // that call.
    const engine::LogCapture log;
    int advanced = 0;
    // Neither the target nor the mask can be pressed here, so the listener must run without any
    // tap. Otherwise the guide would wait forever with the control lifted out of its panel.
    guide->ShowGuide(
        target, "x", [&] { ++advanced; }, false);
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(target->parent(), lender->transform());
    EXPECT_EQ(Alpha(guide), 0.0f);
    EXPECT_EQ(log.Count("GUIDE: the mask has no button to tap target with, step skipped"), 1u);
}

TEST_F(Guide, LevelTipNamesTheLevelToReachInThePlayersLanguage) {
    struct Case {
        const char* language;
        float maxLevel;
        const char* expected;
    };
    const Case cases[] = {
        {"en", 1000.0f, "You need to complete Lv.1000"},
        {"en", 300.0f, "You need to complete Lv.300"},
        {"ja", 1000.0f, "Lv.1000をクリアする必要があります"},
        {"de", 1000.0f, "Du musst Level 1000 abschließen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.maxLevel));
        Localization::curLanguage = c.language;
        EXPECT_EQ(UIGuide_Rs::LevelTip(c.maxLevel), c.expected);
    }
}

TEST_F(Guide, StepOneTapOnTheDiamondButtonOpensTheWithdrawPanelAndHidesTheGuide) {
    UIGameTop_Rs* top = OpenTop();
    ASSERT_NE(top, nullptr);
    engine::Transform* button = top->btnZuanSi.Get();
    // Parent and index are noted before the guide opens, since lifting the button replaces both.
    engine::Transform* home = button->parent();
    const int index = button->GetSiblingIndex();
    UIGuide_Rs* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Alpha(guide), 0.0f);  // nothing framed before the first late update
    Frame();
    EXPECT_EQ(guide->ShownStep(), 1);
    EXPECT_EQ(button->parent(), guide->content.Get());
    EXPECT_EQ(guide->tipNode->Find("Text")->gameObject()->GetComponent<engine::Text>()->text, "Enter redeem page");
    EXPECT_EQ(CountEvents("guide_01"), 1);

    ASSERT_TRUE(button->gameObject()->GetComponent<engine::Button>()->Invoke());
    // No frame has passed since the tap: the button is home and the guide hidden by the time
    // Invoke returns. The withdraw panel itself is checked half a second later.
    EXPECT_EQ(button->parent(), home);
    EXPECT_EQ(button->GetSiblingIndex(), index);
    EXPECT_EQ(Alpha(guide), 0.0f);
    Seconds(0.5f);  // the bar's press animation, then its own job
    EXPECT_NE(ui->CachedPanel(EUITYPE::UIWithdraw_Rs), nullptr);
    EXPECT_TRUE(ui->UIHadInVisibleList(guide));  // open but invisible, waiting for the next step
    EXPECT_EQ(WZManage_Rs::Data().hasGuide, 0);
}

TEST_F(Guide, ALiftedControlGoesBackWhenItsPanelOrTheGuideClosesMidStep) {
    struct Case {
        const char* name;
        int barOutType;
        bool closeGuide;  // else the bar closes
        bool barKept;     // the bar's diamond button is still there afterwards
    };
    // The first two cases differ in what closing does to the bar: UIOutType 1 keeps it for reuse,
    // 0 destroys it. The third closes the guide, so the return of the button must not depend on
    // which side goes first.
    const Case cases[] = {
        {"bar parked", 1, false, true},
        {"bar destroyed", 0, false, false},
        {"guide closed", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WZManage_Rs::ResetForTests();
        UIGameTop_Rs* top = OpenTop(ShippedWith("UIGameTop_Rs", "UIOutType", c.barOutType));
        ASSERT_NE(top, nullptr);
        // Refs are used because the button, its home or the guide may be destroyed below; a Ref
        // then reads as null, where a plain pointer would dangle.
        const engine::Ref<engine::Transform> button = top->btnZuanSi;
        const engine::Ref<engine::Transform> home{button->parent()};
        const engine::Ref<UIGuide_Rs> guide{OpenGuide()};
        Frame();
        ASSERT_EQ(button->parent(), guide->content.Get());
        if (c.closeGuide) {
            ui->CloseUI(guide.Get());
        } else {
            ui->CloseUI(EUITYPE::UIGameTop_Rs);
        }
        Frames(2);
        // In the destroyed case the button must go down with its bar even though it was under the
        // guide's content when the bar closed. Left there, it would outlive its panel as a stray
        // control on screen.
        EXPECT_EQ(button.Get() != nullptr, c.barKept);
        if (c.barKept) {
            EXPECT_EQ(button->parent(), home.Get());
        }
        if (guide.Get() != nullptr) {
            EXPECT_EQ(guide->content->childCount(), 0);
            EXPECT_EQ(Alpha(guide.Get()), 0.0f);
            EXPECT_EQ(guide->nextGuide, std::optional<int>{1});  // step 1 waits for the bar again
            (void)OpenTop();
            Frame();
            EXPECT_EQ(guide->ShownStep(), 1);
            EXPECT_EQ(Alpha(guide.Get()), 1.0f);
            EXPECT_EQ(CountEvents("guide_01"), 1);  // shown again, but the guide started once
        } else {
            // Opened again, an interrupted guide starts over at step 1.
            UIGuide_Rs* again = OpenGuide();
            Frame();
            EXPECT_EQ(again->ShownStep(), 1);
            EXPECT_EQ(WZManage_Rs::Data().hasGuide, 0);
        }
        ui->CloseUI(EUITYPE::UIGuide_Rs);
        ui->CloseUI(EUITYPE::UIGameTop_Rs);
        // A parked bar stays cached after closing. It is destroyed here so that the next case
        // builds its bar from the template with its own UIOutType.
        if (UIBase* parked = ui->CachedPanel(EUITYPE::UIGameTop_Rs)) engine::Object::Destroy(parked->gameObject());
        Frame();
    }
}

TEST_F(Guide, AWithdrawStepWhosePanelClosesKeepsWaitingAndIsShownOnThePanelOpenedNext) {
    struct Case {
        const char* name;
        int step;
        float closeAfter;  // seconds after the step became due
    };
    const Case cases[] = {
        {"step 2, closed during its 0.7 s", 2, 0.3f},
        {"step 3, closed while shown", 3, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIGuide_Rs* guide = OpenGuide();
        ASSERT_NE(guide, nullptr);
        // Setting the next step directly skips step 1, so no top bar is needed. Step 2 frames
        // guidTarget1 and step 3 frames guidTarget2.
        guide->nextGuide = c.step;
        auto* withdraw = dynamic_cast<UIWithdraw_Rs*>(ui->OpenUI(EUITYPE::UIWithdraw_Rs));
        ASSERT_NE(withdraw, nullptr);
        const engine::Ref<engine::Transform> first = c.step == 2 ? withdraw->guidTarget1 : withdraw->guidTarget2;
        ASSERT_NE(first.Get(), nullptr);
        Frame();
        Seconds(c.closeAfter);
        EXPECT_EQ(guide->ShownStep(), c.step == 2 ? 0 : c.step);
        ui->CloseUI(withdraw);
        // One second is longer than the 0.7 s wait, so a timer left over from the closed panel
        // would have fired by now and shown the step with no panel to frame.
        Seconds(1.0f);
        // Nothing of the closed panel is left on screen, and the step waits for the panel.
        EXPECT_EQ(first.Get(), nullptr);
        EXPECT_EQ(guide->content->childCount(), 0);
        EXPECT_EQ(guide->ShownStep(), 0);
        EXPECT_EQ(guide->nextGuide, std::optional<int>{c.step});
        EXPECT_EQ(Alpha(guide), 0.0f);

        withdraw = dynamic_cast<UIWithdraw_Rs*>(ui->OpenUI(EUITYPE::UIWithdraw_Rs));
        ASSERT_NE(withdraw, nullptr);
        engine::Transform* again = c.step == 2 ? withdraw->guidTarget1.Get() : withdraw->guidTarget2.Get();
        Frame();
        if (c.step == 2) {
            // With the frame before it this makes about 0.67 s on the new panel, still short of
            // 0.7; the next 0.1 s goes past it. A wait counted from the first panel would have
            // shown the step already.
            Seconds(0.65f);
            EXPECT_EQ(guide->ShownStep(), 0);  // the new panel's entrance gets its 0.7 s too
            Seconds(0.1f);
        }
        EXPECT_EQ(guide->ShownStep(), c.step);
        EXPECT_EQ(again->parent(), guide->content.Get());
        ui->CloseUI(guide);
        ui->CloseUI(withdraw);
        Frame();
    }
}

}  // namespace guide_test
