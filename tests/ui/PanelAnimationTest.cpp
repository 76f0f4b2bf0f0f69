/*
 * Steps panels through frames of 1/60 second and compares their scale, alpha and colour with tween
 * curves computed independently through Curve. Each fixture writes a small JSON template, opens it
 * through the UI manager and samples it at chosen frames. Alongside the curves, the tests check
 * when callbacks fire, when the count from Holds drops so presses are accepted again, and when a
 * closed panel is gone. Exact starts are compared with EXPECT_NEAR, and starts known only to a
 * frame or two go through ExpectOnCurve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PanelScene.h"
#include "engine/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletalAnimation.h"
#include "engine/ui/Text.h"
#include "ui/UIBaseAniFull_Rs.h"
#include "ui/UIBaseAni_Rs.h"

namespace paneltest {
namespace {

using engine::Ease;

// The value of a tween from `from` to `to` over `duration` with `ease`, `t` seconds after its start.
std::function<float(float)> Curve(float from, float to, float duration, Ease ease, float overshoot = 1.70158f) {
    // The result is clamped at both ends: `from` until the start, and the eased value at
    // `duration` from then on. Tests can therefore pass t minus a delay without checking its sign.
    // The overshoot reaches the Back eases alone; the others get 1.
    return [=](float t) {
        if (t <= 0.0f) return from;
        const float amount = ease == Ease::InBack || ease == Ease::OutBack ? overshoot : 1.0f;
        return from + (to - from) * engine::EvaluateEase(ease, std::min(t, duration), duration, amount, 0.0f);
    };
}

// Accepts a value the curve takes somewhere in [t0, t1]: tweens started inside a callback or a delayed call
// begin on a frame boundary, so their start is known to within a frame or two.
void ExpectOnCurve(float actual, const std::function<float(float)>& f, float t0, float t1, float tol = 2e-3f) {
    // Elastic and bounce curves turn back on themselves, so the two end values do not bound the
    // range. The window is sampled at 41 points, and the lowest and highest values found become
    // the limits.
    float lo = f(t0), hi = lo;
    for (int i = 1; i <= 40; ++i) {
        const float v = f(t0 + (t1 - t0) * static_cast<float>(i) / 40.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(actual, lo - tol) << "curve range [" << lo << ", " << hi << "] over [" << t0 << ", " << t1 << "]";
    EXPECT_LE(actual, hi + tol) << "curve range [" << lo << ", " << hi << "] over [" << t0 << ", " << t1 << "]";
}

// The title and button nodes are present whatever PopupFields is told. Leaving out a part
// therefore means that the behaviour has no path to it, not that the node is gone.
const char* kPopupChildren = R"([
    {"name": "mask", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [{"type": "Image"}]},
    {"name": "content", "rect": {"sizeDelta": [900, 1100]}, "components": [{"type": "Image"}]},
    {"name": "title", "rect": {"sizeDelta": [800, 160]}, "components": [{"type": "Image"}]},
    {"name": "doubleBtn", "rect": {"sizeDelta": [500, 140]}, "components": [{"type": "Image"}]},
    {"name": "nothanksBtn", "rect": {"sizeDelta": [400, 100]}, "components": [{"type": "Image"}]},
    {"name": "load", "rect": {"sizeDelta": [600, 60]}, "children": [
        {"name": "bar", "components": [{"type": "Image", "imageType": 3, "fillMethod": 0}]},
        {"name": "full", "components": [{"type": "SkeletalAnimation"}]},
        {"name": "percent", "components": [{"type": "Text"}]}]}])";

// Begins with a comma because the text is appended to fields already in the behaviour's JSON
// object. The full and percent nodes are not named here; the level bar test reaches them by path.
std::string PopupFields(bool title, bool buttons) {
    std::string f = R"(, "content": "content", "mask": "mask", "loadTrans": "load", "loadBar": "load/bar")";
    if (title) f += R"(, "title": "title")";
    if (buttons) f += R"(, "doubleBtn": "doubleBtn", "nothanksBtn": "nothanksBtn")";
    return f;
}

class PanelAnimationTest : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        BuildRoot();
    }
    // The type supplies the template's name as well as the panel to open, so two different types
    // give two popups that can be open together. The result is null if the opened panel is not a
    // UIBaseAni_Rs.
    UIBaseAni_Rs* OpenPopup(bool title = true, bool buttons = true, EUITYPE type = EUITYPE::UISkinRules_Rs) {
        const std::string name = EUITYPEName(type);
        WriteTemplate(name, Panel(name, "UIBaseAni_Rs", static_cast<int>(type), 2, 0, 0, PopupFields(title, buttons),
                                  kPopupChildren));
        return dynamic_cast<UIBaseAni_Rs*>(ui->OpenUI(type));
    }
    // Reads x alone, and the path must name an existing node because the result of Find is
    // dereferenced directly.
    static float ScaleOf(UIBase* p, const char* path) { return p->transform()->Find(path)->localScale.x; }
};

TEST_F(PanelAnimationTest, PopupEntranceFollowsItsCurvesAndReleasesButtonsWhenTheTitleLands) {
    UIBaseAni_Rs* p = OpenPopup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Holds(), 1);
    auto* mask = p->transform()->Find("mask")->gameObject()->GetComponent<engine::Image>();
    auto* titleGroup = p->transform()->Find("title")->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(titleGroup, nullptr);
    const auto maskAlpha = Curve(0.0f, 0.9f, 0.5f, Ease::OutQuad);
    const auto titleAlpha = Curve(0.0f, 1.0f, 0.6f, Ease::OutQuad);
    const auto titleScale = Curve(2.5f, 1.0f, 0.6f, Ease::OutElastic);
    const auto contentScale = Curve(0.4f, 1.0f, 1.0f, Ease::OutElastic);
    const auto buttonScale = Curve(0.0f, 1.0f, 1.2f, Ease::OutElastic);
    struct Sample {
        int frame;
        int holds;
    };
    // The hold should drop when the title lands at 0.6 s, which is frame 36. Frames 35 and 45 lie
    // on either side of it. The last sample, frame 200 or 3.33 s, comes after the second button
    // has finished at 1.8 + 1.2 = 3.0 s.
    const Sample samples[] = {{6, 1}, {15, 1}, {30, 1}, {35, 1}, {45, 0}, {72, 0}, {100, 0}, {140, 0}, {200, 0}};
    int at = 0;
    for (const Sample& s : samples) {
        Frames(s.frame - at);
        at = s.frame;
        const float t = static_cast<float>(s.frame) * kFrame;
        SCOPED_TRACE("t = " + std::to_string(t));
        EXPECT_NEAR(mask->color.a, maskAlpha(t), 2e-3f);
        EXPECT_NEAR(titleGroup->alpha, titleAlpha(t), 2e-3f);
        EXPECT_NEAR(ScaleOf(p, "title"), titleScale(t), 2e-3f);
        // The content stays at zero until the title has landed, and its own tween may start up to
        // two frames late. At frame 45, t is 0.75, so the scale must lie on the curve somewhere
        // between 0.117 and 0.15 s.
        if (t < 0.6f)
            EXPECT_FLOAT_EQ(ScaleOf(p, "content"), 0.0f);
        else
            ExpectOnCurve(ScaleOf(p, "content"), contentScale, t - 0.6f - 2 * kFrame, t - 0.6f);
        // The buttons come one after the other: the first grows from 0.6 s and the second from 1.8
        // s, when the first is done. Before those times the argument is negative and the expected
        // scale is 0.
        EXPECT_NEAR(ScaleOf(p, "doubleBtn"), buttonScale(t - 0.6f), 2e-3f);
        EXPECT_NEAR(ScaleOf(p, "nothanksBtn"), buttonScale(t - 1.8f), 2e-3f);
        EXPECT_EQ(Holds(), s.holds);
    }
    EXPECT_FLOAT_EQ(ScaleOf(p, "nothanksBtn"), 1.0f);
    EXPECT_STREQ(p->AniState(), "idle");
}

TEST_F(PanelAnimationTest, PopupCallbackTimeDependsOnWhichPartsTheTemplateHas) {
    struct Case {
        const char* what;
        bool title, buttons;
        float cbAt;       // seconds
        float pressable;  // seconds until isPlayAnction drops
    };
    // The callback time is the sum of the parts present: 0.6 s for the title plus 1.2 s for the
    // first button gives 1.8 s. The hold depends on the title alone, so without one it is released
    // at once.
    const Case cases[] = {
        {"every part", true, true, 1.8f, 0.6f},
        {"no title", false, true, 1.2f, 0.0f},
        {"no buttons", true, false, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->CloseUI(EUITYPE::UISkinRules_Rs);
        Frame();
        UIBaseAni_Rs* p = OpenPopup(c.title, c.buttons);
        ASSERT_NE(p, nullptr);
        // The longest entrance lasts 3.0 s. Waiting past it keeps its tweens and its hold out of
        // the measurements of the second entrance started below.
        Seconds(3.5f);  // the entrance from OnEnter runs out
        int called = 0;
        float calledAt = -1.0f;
        float releasedAt = -1.0f;
        float t = 0.0f;
        // t is advanced after Frame returns, so a callback during frame f records the time of
        // frame f - 1. The tolerance of 1.5 frames below absorbs that offset.
        p->OpenAni([&] {
            ++called;
            calledAt = t;
        });
        // Without a title the hold is already gone when OpenAni returns, so it has to be checked
        // before the first frame runs.
        if (Holds() == 0) releasedAt = 0.0f;
        // 240 frames are 4 s, well past the latest callback at 1.8 s, so a repeated call would
        // show up in the count.
        for (int f = 1; f <= 240; ++f) {
            Frame();
            t = static_cast<float>(f) * kFrame;
            if (releasedAt < 0.0f && Holds() == 0) releasedAt = t;
        }
        EXPECT_EQ(called, 1);
        EXPECT_NEAR(calledAt, c.cbAt, 1.5f * kFrame);
        EXPECT_NEAR(releasedAt, c.pressable, 1.5f * kFrame);
    }
}

TEST_F(PanelAnimationTest, PopupExitShrinksFadesAndClosesItselfAfterPointFourFiveSeconds) {
    UIBaseAni_Rs* p = OpenPopup();
    Seconds(3.5f);
    // The Ref lets the test ask whether the panel still exists after the close, when the raw
    // pointer may no longer be used.
    engine::Ref<UIBaseAni_Rs> ref{p};
    int called = 0;
    p->CloseAni([&called] { ++called; });
    EXPECT_EQ(Holds(), 1);
    EXPECT_FALSE(p->transform()->Find("title")->gameObject()->activeSelf());
    EXPECT_FALSE(p->transform()->Find("doubleBtn")->gameObject()->activeSelf());
    auto* group = p->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The shrink starts at once and takes 0.4 s, while the fade waits 0.2 s and then takes 0.2 s.
    // At frame 18, t is 0.3, so the fade is half through its time and OutQuad gives an alpha of
    // 0.25.
    const auto content = Curve(1.0f, 0.3f, 0.4f, Ease::InBack, 0.8f);
    const auto alpha = Curve(1.0f, 0.0f, 0.2f, Ease::OutQuad);
    const int frames[] = {6, 12, 18, 24};
    int at = 0;
    for (int frame : frames) {
        Frames(frame - at);
        at = frame;
        const float t = static_cast<float>(frame) * kFrame;
        SCOPED_TRACE("t = " + std::to_string(t));
        EXPECT_NEAR(ScaleOf(p, "content"), content(t), 2e-3f);
        EXPECT_NEAR(group->alpha, alpha(t - 0.2f), 2e-3f);
        EXPECT_EQ(called, 0);
    }
    // Frame 24 was 0.4 s, before the close at 0.45 s, and these four frames step past it.
    Frames(4);  // 0.467 s
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Holds(), 0);
    EXPECT_EQ(ui->CachedPanel(EUITYPE::UISkinRules_Rs), nullptr);
    // The manager has already dropped the panel, but the object itself is expected to be gone only
    // after one more frame.
    Frame();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(PanelAnimationTest, ClosingAPopupDuringItsEntranceReleasesItsHoldAndEndsItsTweens) {
    UIBaseAni_Rs* p = OpenPopup();
    // At 0.3 s the title is still in flight, so the popup holds presses and has live tweens when
    // it is closed.
    Seconds(0.3f);
    EXPECT_EQ(Holds(), 1);
    ui->CloseUI(p);
    Frame();
    EXPECT_EQ(Holds(), 0);
    Frames(2);
    // ActiveCount is not tied to this popup, so a tween left running by anything else in the scene
    // would fail the test as well.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(PanelAnimationTest, TwoPopupsKeepPressesBlockedUntilBothHaveReleased) {
    (void)OpenPopup(true, true, EUITYPE::UISkinRules_Rs);
    Seconds(0.3f);
    (void)OpenPopup(true, true, EUITYPE::UIInstructions_Rs);
    // The second popup opens 0.3 s after the first, so their holds end at 0.6 s and 0.9 s. The
    // checks fall at 0.3, 0.7 and 1.0 s and expect 2, 1 and 0 holds.
    EXPECT_EQ(Holds(), 2);
    Seconds(0.4f);
    EXPECT_EQ(Holds(), 1);
    EXPECT_TRUE(manager_->isPlayAnction());
    Seconds(0.3f);
    EXPECT_EQ(Holds(), 0);
}

TEST_F(PanelAnimationTest, TheLevelBarStartsAtTheLevelsThirdAndRunLoadAddsOne) {
    struct Case {
        int level;
        const char* start;
        const char* end;
        const char* sound;
        bool fullAnimation;
    };
    // The start follows the remainder of level by 3: 4 leaves 1, giving 33%, and 5 leaves 2,
    // giving 67%. RunLoad adds a third, and reaching 100% brings a different sound and the full
    // animation.
    const Case cases[] = {
        {0, "0%", "33%", "Audio/jindutiao", false},
        {4, "33%", "67%", "Audio/jindutiao", false},
        {5, "67%", "100%", "Audio/jingdutiaoman", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ui->CloseUI(EUITYPE::UISkinRules_Rs);
        Frame();
        // The level has to be stored before the popup opens, because the starting percentage is
        // checked straight after opening.
        engine::PlayerPrefs::SetInt("Level", c.level);
        UIBaseAni_Rs* p = OpenPopup();
        auto* anim = p->transform()->Find("load/full")->gameObject()->GetComponent<engine::SkeletalAnimation>();
        // The skeleton gets a clip called "animation" in every case, so an empty current animation
        // in the first two cases means that none was started, not that none was available.
        ASSERT_TRUE(anim->Load(R"({"parts": [{"name": "glow"}], "animations": {"animation": {"duration": 5}}})", "t"));
        auto* text = p->transform()->Find("load/percent")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(text->text, c.start);
        // Clearing the log here makes the last entry below a sound played after RunLoad, not one
        // left from the opening.
        engine::AudioOutput::Null().log.clear();
        p->RunLoad();
        Seconds(0.6f);
        EXPECT_EQ(text->text, c.end);
        ASSERT_FALSE(engine::AudioOutput::Null().log.empty());
        EXPECT_EQ(engine::AudioOutput::Null().log.back().clip, c.sound);
        EXPECT_EQ(anim->CurrentAnimation(), c.fullAnimation ? "animation" : "");
    }
}

// Supplies a full panel with a body that scales and one arrList node, top, whose visibility marks
// the end of the entrance.
class FullPanelTest : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        BuildRoot();
        WriteTemplate(
            "UISkinExchange_Rs",
            Panel("UISkinExchange_Rs", "UIBaseAniFull_Rs", 6, 1, 0, 0, R"(, "content": "body", "arrList": ["top"])",
                  R"([{"name": "body", "components": [{"type": "Image"}]}, {"name": "top"}])"));
    }
};

TEST_F(FullPanelTest, EntranceFadesInAndBouncesTheBodyThenShowsArrListAndCallsBack) {
    auto* p = dynamic_cast<UIBaseAniFull_Rs*>(ui->OpenUI(EUITYPE::UISkinExchange_Rs));
    ASSERT_NE(p, nullptr);
    auto* group = p->gameObject()->GetComponent<engine::CanvasGroup>();
    engine::Transform* body = p->transform()->Find("body");
    engine::GameObject* top = p->transform()->Find("top")->gameObject();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    const auto alpha = Curve(0.0f, 1.0f, 0.5f, Ease::OutQuad);
    const auto scale = Curve(0.8f, 1.0f, 0.5f, Ease::OutBounce);
    // The entrance lasts 0.5 s. Frame 28 is 0.467 s, still inside it, and the five frames after
    // the loop lead to 0.55 s.
    const int frames[] = {6, 12, 20, 28};
    int at = 0;
    for (int frame : frames) {
        Frames(frame - at);
        at = frame;
        const float t = static_cast<float>(frame) * kFrame;
        SCOPED_TRACE("t = " + std::to_string(t));
        // The entrance may begin up to two frames after OpenUI, so both values are matched against
        // a window that ends at t.
        ExpectOnCurve(group->alpha, alpha, t - 2 * kFrame, t);
        ExpectOnCurve(body->localScale.x, scale, t - 2 * kFrame, t);
        EXPECT_EQ(Holds(), 1);
    }
    Frames(5);
    EXPECT_EQ(Holds(), 0);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_FLOAT_EQ(body->localScale.x, 1.0f);

    // Playing the entrance again on the open panel checks that top is hidden anew at once, then
    // shown together with the callback between 0.45 and 0.55 s.
    int called = 0;
    p->OpenAni([&called] { ++called; });
    EXPECT_FALSE(top->activeSelf());
    Seconds(0.45f);
    EXPECT_FALSE(top->activeSelf());
    EXPECT_EQ(called, 0);
    Seconds(0.1f);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Holds(), 0);
}

TEST_F(FullPanelTest, ExitFadesOutGrowsTheBodyAndClosesAtTheEnd) {
    auto* p = dynamic_cast<UIBaseAniFull_Rs*>(ui->OpenUI(EUITYPE::UISkinExchange_Rs));
    Seconds(1.0f);
    int called = 0;
    p->CloseAni([&called] { ++called; });
    auto* group = p->gameObject()->GetComponent<engine::CanvasGroup>();
    engine::Transform* body = p->transform()->Find("body");
    EXPECT_FALSE(p->transform()->Find("top")->gameObject()->activeSelf());
    // CloseAni is called directly between frames, so the start is exact and no window is needed.
    // At frame 15, t is 0.25, which gives an alpha of 0.25 and a body scale of 1.1.
    const auto alpha = Curve(1.0f, 0.0f, 0.5f, Ease::OutQuad);
    const auto scale = Curve(1.0f, 1.2f, 0.5f, Ease::Linear);
    const int frames[] = {6, 15, 24};
    int at = 0;
    for (int frame : frames) {
        Frames(frame - at);
        at = frame;
        const float t = static_cast<float>(frame) * kFrame;
        SCOPED_TRACE("t = " + std::to_string(t));
        EXPECT_NEAR(group->alpha, alpha(t), 2e-3f);
        EXPECT_NEAR(body->localScale.x, scale(t), 2e-3f);
        EXPECT_EQ(Holds(), 1);
    }
    // Frame 31 is 0.517 s, just past the end of the 0.5 s exit.
    Frames(7);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Holds(), 0);
    EXPECT_EQ(ui->CachedPanel(EUITYPE::UISkinExchange_Rs), nullptr);
}

// Supplies the transition panel with two images: iris, which is scaled, and bg, which is faded.
class TransitionTest : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        BuildRoot();
        WriteTemplate("UIGuoChang",
                      Panel("UIGuoChang", "UIGuoChang", 27, 4, 0, 0, R"(, "maskImg": "iris", "maskBg": "bg")",
                            R"([{"name": "bg", "components": [{"type": "Image"}]},
                                              {"name": "iris", "components": [{"type": "Image"}]}])"));
    }
};

TEST_F(TransitionTest, CoversTheScreenCallsBackOnceAtOneSecondAndIsGoneAfterTwoPointZeroFive) {
    int called = 0;
    float bgAtCall = -1.0f;
    UIBase* p = nullptr;
    // The callback captures p by reference and dereferences it, so it must run after OpenUI has
    // returned and p is assigned. It is due a full second later.
    p = ui->OpenUI(EUITYPE::UIGuoChang, UIParams{UIParam([&] {
                       ++called;
                       bgAtCall = p->transform()->Find("bg")->gameObject()->GetComponent<engine::Image>()->color.a;
                   })});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ui->GetHandleAbleUI(), nullptr);
    engine::Transform* iris = p->transform()->Find("iris");
    auto* bg = p->transform()->Find("bg")->gameObject()->GetComponent<engine::Image>();
    // The cover takes 1 s, a pause of 0.05 s follows, and the reveal takes another second, which
    // gives the total of 2.05 s. The iris shrinks from 20 to 0 while bg turns opaque, then both
    // reverse.
    const auto irisIn = Curve(20.0f, 0.0f, 1.0f, Ease::OutSine);
    const auto bgIn = Curve(0.0f, 1.0f, 1.0f, Ease::OutSine);
    const auto irisOut = Curve(0.0f, 20.0f, 1.0f, Ease::InSine);
    const auto bgOut = Curve(1.0f, 0.0f, 1.0f, Ease::InSine);
    struct Sample {
        int frame;
        int calls;
    };
    // Frames 58 and 62 are 0.967 and 1.033 s, on either side of the callback. Later samples check
    // that it is not called again.
    const Sample samples[] = {{15, 0}, {30, 0}, {58, 0}, {62, 1}, {90, 1}, {118, 1}};
    int at = 0;
    for (const Sample& s : samples) {
        Frames(s.frame - at);
        at = s.frame;
        const float t = static_cast<float>(s.frame) * kFrame;
        SCOPED_TRACE("t = " + std::to_string(t));
        EXPECT_EQ(called, s.calls);
        EXPECT_EQ(Holds(), 0);
        if (t < 1.0f) {
            EXPECT_NEAR(iris->localScale.x, irisIn(t), 2e-3f);
            EXPECT_NEAR(bg->color.a, bgIn(t), 2e-3f);
        } else {
            // At frame 62 the whole window is still negative, so the curves give their starting
            // values: iris at 0 and bg fully opaque during the pause.
            ExpectOnCurve(iris->localScale.x, irisOut, t - 1.05f - 2 * kFrame, t - 1.05f);
            ExpectOnCurve(bg->color.a, bgOut, t - 1.05f - 2 * kFrame, t - 1.05f);
        }
    }
    // The alpha was recorded inside the callback, so this shows that the screen was fully covered
    // at the moment of the call.
    EXPECT_FLOAT_EQ(bgAtCall, 1.0f);
    Frames(8);  // 2.1 s
    EXPECT_EQ(ui->CachedPanel(EUITYPE::UIGuoChang), nullptr);
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace paneltest
