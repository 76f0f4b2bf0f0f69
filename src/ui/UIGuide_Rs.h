#pragma once
// The first-time walk through the reward economy: six steps, each lifting one control of another panel above a
// dark mask, with a pointing hand and a tip, until the player taps it. Step 1 is the top bar's diamond button
// (which opens the withdraw panel), steps 2 to 6 are parts of the withdraw panel; the last tap marks the guide
// done and hands over to the game screen's own hand hint.
// A step that cannot run yet (its panel or control is missing) stays pending and is tried again every late
// frame; a control whose panel closes mid-step goes back to it and the step waits for the panel again.
// Relies on Awake (fields by path), OnEnter (step 1), LateUpdate (the pending step, the lent control's panel)
// and OnExit (gives a lifted control back before the panel goes).

#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/UIBase.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine
class LocalizationText;

class UIGuide_Rs final : public UIBase {
public:
    static constexpr int kStepCount = 6;
    static constexpr float kTipGap = 80.0f;        // canvas units between the frame's edge and the tip's centre
    static constexpr float kTipFlipY = 170.4f;     // a target above this local y gets its tip below it
    static constexpr float kFramePadding = 10.0f;  // the frame is this much wider and taller than its target

    // template fields (node paths)
    engine::Ref<engine::RectTransform> mask;  // the highlight frame; its Image and Button take taps for a target
                                              // without a button, its children darken everything around it
    engine::Ref<engine::Transform> content;   // the layer above the mask a target is lifted into
    engine::Ref<engine::Transform> tipNode;   // the tip box
    engine::Ref<LocalizationText> tipText;    // inside tipNode
    engine::Ref<engine::Transform> hand;      // the pointing hand
    float showDelay = 0.7f;                   // = 0.7; seconds step 2 gives the withdraw panel's entrance

    // run-time
    std::optional<int> nextGuide;  // the step tried at the next late update (1..6); none while one is shown
    struct ClickListener {
        engine::Ref<engine::Button> button;  // the target's button, or the mask's
        int handle = 0;                      // in its onClick
    };
    std::optional<ClickListener> clickLintener;  // set while a highlight waits for its tap

    // Shows the highlight on target and waits for the first tap on it (on the frame, when it has no button):
    // the tap gives the target back to its parent, calls cb, then closes the guide (isDestory) or hides it.
    // tipStr "" hides the tip; tipNodeY places it instead of the automatic position.
    void ShowGuide(engine::Transform* target, const std::string& tipStr, std::function<void()> cb, bool isDestory,
                   std::optional<float> tipNodeY = {});
    [[nodiscard]] int ShownStep() const { return shownStep_; }  // the step whose highlight is up, 0 = none

    // The tip's y beside a target at local y targetY (under content) framed maskHeight high: below the frame
    // when the target is in the upper part of the screen, else above it.
    [[nodiscard]] static float TipY(float targetY, float maskHeight);
    // Step 4's tip: the localized level-redeem text with its 300 replaced by maxLevel.
    [[nodiscard]] static std::string LevelTip(float maxLevel);

    void OnEnter() override;
    void OnExit() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;  // the guide's own buttons do nothing

    void Awake() override;
    void LateUpdate() override;
    std::string_view TypeName() const override { return "UIGuide_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    // A control lent by another panel for one step.
    struct Lift {
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Transform> parent;  // where it goes back
        int siblingIndex = 0;                   // its place among its siblings (layouts and child lookups)
        engine::Vec3 localPosition{};           // its pose there (anchored position for a rect), size and scale:
        engine::Vec2 sizeDelta{};               // restored as they were, even if its panel moved meanwhile
        engine::Vec3 localScale = engine::Vec3::One();
        engine::Quat localRotation{};
        engine::Ref<UIBase> owner;  // the panel it belongs to
        bool hasOwner = false;      // false: a control outside any panel (nothing to watch)
    };

    // steps
    void TryStep(int step);
    void TryStepOne();
    void TryStepTwo();
    void TryWithdrawStep(int step);
    void ShowWithdrawStep(int step);  // the panel and the step's control, or the step stays pending
    void FinishGuide();               // step 6's callback
    [[nodiscard]] std::function<void()> NextStep(int step);  // the tap's callback: step is tried next
    [[nodiscard]] std::function<void()> LastStepDone();      // the tap's callback of step 6
    void WaitFor(int step, const std::string& what);         // keeps the step pending, logged once per wait

    // highlight
    engine::Button* RouteTaps(const engine::Transform& target);  // frame or target takes the taps; the listened button
    void LiftTarget(engine::Transform& target);                  // under content, in place
    void PlaceFrameAndTip(engine::Transform& target, const std::string& tipStr, std::optional<float> tipNodeY);
    [[nodiscard]] bool IsPressOnTheCover() const;  // the pointer click being dispatched landed off the frame
    void OnTargetTapped();
    void GiveBack();                // the lifted control back to its parent, if it has one
    void GiveBackIfLenderClosed();  // its panel closed: back to it (or gone with it), and the step waits again
    void RemoveClickListener();
    void SetVisible(bool visible);  // alpha and raycasts together: an invisible guide takes no taps

    std::optional<Lift> lift_;
    std::function<void()> tapCb_;  // ShowGuide's cb
    bool tapCloses_ = false;       // ShowGuide's isDestory
    int shownStep_ = 0;
    int loggedWait_ = 0;      // the step whose wait was logged
    bool sentStart_ = false;  // "guide_01" once per opening, though step 1 may be shown again
};
