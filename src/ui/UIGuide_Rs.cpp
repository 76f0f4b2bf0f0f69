#include "ui/UIGuide_Rs.h"

#include "core/Format.h"
#include "core/GameData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"
#include "ui/GameHooks.h"
#include "ui/GuideHandPlacement.h"
#include "ui/PanelNodes.h"
#include "ui/UIGameTop_Rs.h"
#include "ui/UIManager.h"
#include "ui/UIWithdraw_Rs.h"

// Sections: set-up | steps | highlight | helpers

namespace {

constexpr const char* kLevelTipKey = "You need to complete Lv.300";

struct StepText {
    const char* tip;  // "" = no tip; step 4's is built from kLevelTipKey
    bool closes;      // the tap closes the guide instead of hiding it
};
constexpr StepText kSteps[UIGuide_Rs::kStepCount] = {
    {"Enter redeem page", false},
    {"You can choose one of the games you want to redeem.", false},
    {"Collect enough diamonds to redeem to your player ID.", false},
    {kLevelTipKey, false},
    {"You can also exchange gold coins for diamonds.", false},
    {"", true},
};

// The panel of `type` as the panel manager shows it: cached and in its layer's visible list.
UIBase* ShownPanel(EUITYPE type) {
    UIManager* ui = UIManager::Instance();
    UIBase* panel = ui != nullptr ? ui->CachedPanel(type) : nullptr;
    return panel != nullptr && ui->UIHadInVisibleList(panel) ? panel : nullptr;
}

// The control of a withdraw step (1 = guidTarget1 … 5 = guidTarget5), nullptr while the panel lacks it.
engine::Transform* WithdrawTarget(UIBase& panel, int index) {
    auto* withdraw = dynamic_cast<UIWithdraw_Rs*>(&panel);
    if (withdraw == nullptr || index < 1 || index > 5) return nullptr;
    const engine::Ref<engine::Transform>* targets[] = {&withdraw->guidTarget1, &withdraw->guidTarget2,
                                                       &withdraw->guidTarget3, &withdraw->guidTarget4,
                                                       &withdraw->guidTarget5};
    return targets[index - 1]->Get();
}

UIBase* OwnerPanel(engine::Transform* t) {
    for (; t != nullptr; t = t->parent())
        if (auto* panel = t->gameObject()->GetComponent<UIBase>()) return panel;
    return nullptr;
}

// Re-parents keeping the place and size on screen: a stretched control would otherwise take its size from the
// new parent's rectangle.
void MoveKeepingPlace(engine::Transform* t, engine::Transform* parent) {
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    const engine::Vec2 size = rect != nullptr ? rect->Size() : engine::Vec2{};
    const engine::Vec3 world = t->position();
    t->SetParent(parent, true);
    if (rect != nullptr) rect->SetSizeWithCurrentAnchors(size);
    t->SetPosition(world);
}

// The middle of a control in world space, whatever its pivot.
engine::Vec3 WorldCentre(engine::Transform* t) {
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    if (rect == nullptr) return t->position();
    const engine::Rect r = rect->rect();
    return t->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
}

engine::Vec2 SizeOf(engine::Transform* t) {
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    return rect != nullptr ? rect->Size() : engine::Vec2{};
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------------------------

void UIGuide_Rs::Awake() {
    UIBase::Awake();
    if (mask.Get() == nullptr || content.Get() == nullptr)
        engine::Debug::LogWarning("GUIDE: the template lacks its mask or content, the steps will wait");
}

void UIGuide_Rs::Visit(engine::FieldVisitor& v) {
    UIBase::Visit(v);
    nodes_.Field(v, "mask", mask);
    nodes_.Field(v, "content", content);
    nodes_.Field(v, "tipNode", tipNode);
    nodes_.Field(v, "tipText", tipText);
    nodes_.Field(v, "hand", hand);
    v.Field("showDelay", showDelay);
}

void UIGuide_Rs::OnEnter() {
    UIBase::OnEnter();
    // Nothing is highlighted yet: the open panel must neither show an empty frame nor take taps.
    SetVisible(false);
    sentStart_ = false;
    loggedWait_ = 0;
    nextGuide = 1;
    // The hand presses in and out; the loop dies with the panel, its target.
    engine::Transform* h = hand.Get();
    if (engine::Transform* img = h != nullptr ? h->GetChild(0) : nullptr) {
        engine::Tweens::KillByTarget(img);
        engine::DOScale(img, 0.86f, 0.45f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// Before the panel goes: a control still lifted into it belongs to another panel.
void UIGuide_Rs::OnExit() {
    UIBase::OnExit();
    RemoveClickListener();
    GiveBack();
    nextGuide.reset();
    shownStep_ = 0;
}

void UIGuide_Rs::MyClick(const std::string&, engine::GameObject*) {}

void UIGuide_Rs::LateUpdate() {
    GiveBackIfLenderClosed();
    if (nextGuide) TryStep(*nextGuide);
}

// ---- steps -----------------------------------------------------------------------------------------------------

void UIGuide_Rs::TryStep(int step) {
    if (mask.Get() == nullptr || content.Get() == nullptr) return;
    if (step == 1) {
        TryStepOne();
    } else if (step == 2) {
        TryStepTwo();
    } else if (step >= 3 && step <= kStepCount) {
        TryWithdrawStep(step);
    } else {
        nextGuide.reset();
    }
}

void UIGuide_Rs::TryStepOne() {
    auto* top = dynamic_cast<UIGameTop_Rs*>(ShownPanel(EUITYPE::UIGameTop_Rs));
    engine::Transform* target = top != nullptr ? top->btnZuanSi.Get() : nullptr;
    if (target == nullptr) {
        WaitFor(1, "the top bar's diamond button");
        return;
    }
    nextGuide.reset();
    if (!sentStart_) {
        sentStart_ = true;
        WZManage_Rs::SendEvent("guide_01");
    }
    shownStep_ = 1;
    ShowGuide(target, kSteps[0].tip, NextStep(2), kSteps[0].closes);
}

// The withdraw panel is still sliding in when it is found; the highlight waits for it to settle.
void UIGuide_Rs::TryStepTwo() {
    if (ShownPanel(EUITYPE::UIWithdraw_Rs) == nullptr) return;
    nextGuide.reset();
    SetDelay(
        [self = engine::Ref<UIGuide_Rs>{this}] {
            if (UIGuide_Rs* guide = self.Get()) guide->ShowWithdrawStep(2);
        },
        showDelay);
}

void UIGuide_Rs::TryWithdrawStep(int step) {
    if (ShownPanel(EUITYPE::UIWithdraw_Rs) == nullptr) return;
    nextGuide.reset();
    ShowWithdrawStep(step);
}

void UIGuide_Rs::ShowWithdrawStep(int step) {
    // Checked again here: the player may have left the panel while step 2 waited for it.
    UIBase* withdraw = ShownPanel(EUITYPE::UIWithdraw_Rs);
    engine::Transform* target = withdraw != nullptr ? WithdrawTarget(*withdraw, step - 1) : nullptr;
    if (target == nullptr) {
        WaitFor(step, withdraw == nullptr ? "the withdraw panel" : "guidTarget" + std::to_string(step - 1));
        return;
    }
    const StepText& s = kSteps[step - 1];
    const std::string tip = std::string_view(s.tip) == kLevelTipKey ? LevelTip(WZManage_Rs::diamond_maxLevel) : s.tip;
    shownStep_ = step;
    ShowGuide(target, tip, step == kStepCount ? LastStepDone() : NextStep(step + 1), s.closes);
}

// The order matters: the record first, so a close callback that looks at it sees the guide done.
void UIGuide_Rs::FinishGuide() {
    WZManage_Rs::Data().hasGuide = 1;
    WZManage_Rs::MarkDirty();
    CloseSelf();
    WZManage_Rs::SendEvent("guide_02");
    if (GameHooks::hooks.ShowGuideHand) GameHooks::hooks.ShowGuideHand();
    if (GameHooks::hooks.StartKip) GameHooks::hooks.StartKip();
}

std::function<void()> UIGuide_Rs::LastStepDone() {
    return [self = engine::Ref<UIGuide_Rs>{this}] {
        if (UIGuide_Rs* guide = self.Get()) guide->FinishGuide();
    };
}

std::function<void()> UIGuide_Rs::NextStep(int step) {
    return [self = engine::Ref<UIGuide_Rs>{this}, step] {
        if (UIGuide_Rs* guide = self.Get()) guide->nextGuide = step;
    };
}

void UIGuide_Rs::WaitFor(int step, const std::string& what) {
    nextGuide = step;
    if (loggedWait_ == step) return;
    loggedWait_ = step;
    engine::Debug::Log("GUIDE: step " + std::to_string(step) + " waits for " + what);
}

// ---- highlight -------------------------------------------------------------------------------------------------

float UIGuide_Rs::TipY(float targetY, float maskHeight) {
    if (targetY > kTipFlipY) return targetY - maskHeight / 2.0f - kTipGap;
    return targetY + maskHeight / 2.0f + kTipGap;
}

std::string UIGuide_Rs::LevelTip(float maxLevel) {
    std::string text = Localization::GetValue(kLevelTipKey);
    const std::string level = GF::Format::General(maxLevel);
    for (std::size_t at = text.find("300"); at != std::string::npos; at = text.find("300", at + level.size()))
        text.replace(at, 3, level);
    return text;
}

void UIGuide_Rs::ShowGuide(engine::Transform* target, const std::string& tipStr, std::function<void()> cb,
                           bool isDestory, std::optional<float> tipNodeY) {
    if (target == nullptr || mask.Get() == nullptr || content.Get() == nullptr) {
        engine::Debug::LogWarning("GUIDE: nothing to highlight, the guide stays hidden");
        return;
    }
    engine::Button* listened = RouteTaps(*target);
    if (listened == nullptr) {
        // A template error; moving on beats a guide that waits for a tap nobody can give.
        engine::Debug::LogWarning("GUIDE: the mask has no button to tap " + target->gameObject()->name() +
                                  " with, step skipped");
        if (cb) cb();
        return;
    }
    RemoveClickListener();
    GiveBack();
    SetVisible(true);
    LiftTarget(*target);
    PlaceFrameAndTip(*target, tipStr, tipNodeY);
    tapCb_ = std::move(cb);
    tapCloses_ = isDestory;
    const int handle = listened->onClick.AddListener([self = engine::Ref<UIGuide_Rs>{this}] {
        if (UIGuide_Rs* guide = self.Get(); guide != nullptr && !guide->IsPressOnTheCover()) guide->OnTargetTapped();
    });
    clickLintener = ClickListener{listened, handle};
}

// A target with a button takes the tap itself and still does its own job; otherwise the frame takes it.
engine::Button* UIGuide_Rs::RouteTaps(const engine::Transform& target) {
    auto* own = target.gameObject()->GetComponent<engine::Button>();
    engine::GameObject* frame = mask->gameObject();
    auto* frameButton = frame->GetComponent<engine::Button>();
    if (auto* img = frame->GetComponent<engine::Image>()) img->raycastTarget = own == nullptr;
    // Keys and the autoplayer press the first pressable button: it must be the one that advances the guide.
    if (frameButton != nullptr) frameButton->interactable = own == nullptr;
    // A control without a button of its own may still hold some (a row of tabs): the frame beneath takes every
    // tap on it, as a press of one of them would never advance the guide.
    engine::GameObject* layer = content->gameObject();
    auto* lifted = layer->GetComponent<engine::CanvasGroup>();
    if (lifted == nullptr) lifted = layer->AddComponent<engine::CanvasGroup>();
    lifted->blocksRaycasts = own != nullptr;
    return own != nullptr ? own : frameButton;
}

void UIGuide_Rs::LiftTarget(engine::Transform& target) {
    UIBase* owner = OwnerPanel(target.parent());
    auto* rect = dynamic_cast<engine::RectTransform*>(&target);
    lift_ = Lift{&target,
                 target.parent(),
                 target.GetSiblingIndex(),
                 PanelNodes::LocalPos(&target),
                 rect != nullptr ? rect->sizeDelta : engine::Vec2{},
                 target.localScale,
                 target.localRotation,
                 owner,
                 owner != nullptr};
    MoveKeepingPlace(&target, content.Get());
}

void UIGuide_Rs::PlaceFrameAndTip(engine::Transform& target, const std::string& tipStr, std::optional<float> tipNodeY) {
    engine::RectTransform* frame = mask.Get();
    const engine::Vec3 centre = WorldCentre(&target);
    frame->SetPosition(centre);
    frame->sizeDelta = SizeOf(&target) + engine::Vec2{kFramePadding, kFramePadding};
    if (LocalizationText* label = tipText.Get()) label->SetKey(tipStr);
    engine::Transform* tip = tipNode.Get();
    const engine::Vec3 local = content->InverseTransformPoint(centre);
    engine::Rect tipRect{};
    if (tip != nullptr) {
        tip->gameObject()->SetActive(!tipStr.empty());
        const float tipY = tipNodeY ? *tipNodeY : TipY(local.y, frame->sizeDelta.y);
        PanelNodes::SetLocalPos(tip, {0.0f, tipY, 0.0f});
        const auto* tipBox = dynamic_cast<const engine::RectTransform*>(tip);
        if (tipBox != nullptr && !tipStr.empty())
            tipRect = {-tipBox->sizeDelta.x / 2.0f, tipY - tipBox->sizeDelta.y / 2.0f, tipBox->sizeDelta.x,
                       tipBox->sizeDelta.y};
    }
    PlaceHand({local.x - frame->sizeDelta.x / 2.0f, local.y - frame->sizeDelta.y / 2.0f, frame->sizeDelta.x,
               frame->sizeDelta.y},
              tipRect);
}

// The hand lives in the same layer as the tip (both full-screen, centred), so the frame's place under content is
// its place too.
void UIGuide_Rs::PlaceHand(engine::Rect frame, engine::Rect tip) {
    engine::Transform* h = hand.Get();
    const auto* layer = dynamic_cast<const engine::RectTransform*>(content.Get());
    if (h == nullptr || layer == nullptr) return;
    GuideHandPlacement::Hand shape;
    if (const auto* img = h->childCount() > 0 ? dynamic_cast<const engine::RectTransform*>(h->GetChild(0)) : nullptr)
        shape = {img->sizeDelta, img->pivot};
    const GuideHandPose pose = GuideHandPlacement::Place(frame, tip, layer->rect(), shape);
    PanelNodes::SetLocalPos(h, {pose.fingertip.x, pose.fingertip.y, 0.0f});
    h->SetLocalEulerAngles({0.0f, 0.0f, pose.degrees});
}

// The dark cover is the frame's children, so a press on it (where the withdraw panel's back button shows
// through, say) bubbles up to the frame's button; only a press on the frame is the tap a step waits for. A key
// presses the button with no pointer down, so it is never taken for one.
bool UIGuide_Rs::IsPressOnTheCover() const {
    const engine::PointerEventData& pointer = engine::EventSystem::pointer();
    const engine::RectTransform* frame = mask.Get();
    return pointer.hovered.Get() != nullptr && frame != nullptr && !frame->WorldRect().Contains(pointer.position);
}

void UIGuide_Rs::OnTargetTapped() {
    const engine::Ref<UIGuide_Rs> self{this};
    std::function<void()> cb = std::move(tapCb_);
    tapCb_ = nullptr;
    const bool closes = tapCloses_;
    RemoveClickListener();
    GiveBack();
    shownStep_ = 0;
    if (cb) cb();
    // The callback may have closed the guide already (the last step does): it is not closed twice.
    if (self.Get() == nullptr) return;
    if (closes) {
        CloseSelf();
    } else {
        SetVisible(false);
    }
}

void UIGuide_Rs::GiveBack() {
    if (!lift_) return;
    const Lift lift = *lift_;
    lift_.reset();
    engine::Transform* target = lift.target.Get();
    engine::Transform* parent = lift.parent.Get();
    if (target == nullptr || parent == nullptr) return;
    // Its old pose rather than its place on screen: a parked panel has moved since the control was lifted.
    target->SetParent(parent, false);
    target->SetSiblingIndex(lift.siblingIndex);
    PanelNodes::SetLocalPos(target, lift.localPosition);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(target)) rect->sizeDelta = lift.sizeDelta;
    target->localScale = lift.localScale;
    target->localRotation = lift.localRotation;
}

void UIGuide_Rs::GiveBackIfLenderClosed() {
    if (!lift_) return;
    engine::Transform* target = lift_->target.Get();
    UIBase* owner = lift_->owner.Get();
    UIManager* ui = UIManager::Instance();
    const bool ownerClosed = lift_->hasOwner && (owner == nullptr || ui == nullptr || !ui->UIHadInVisibleList(owner));
    if (target != nullptr && lift_->parent.Get() != nullptr && !ownerClosed) return;
    const int step = shownStep_;
    RemoveClickListener();
    if (target != nullptr && lift_->parent.Get() == nullptr) {
        // Its panel is already gone: the control goes with it rather than stay on screen without it.
        lift_.reset();
        engine::Object::Destroy(target->gameObject());
    } else {
        GiveBack();
    }
    lift_.reset();
    tapCb_ = nullptr;
    shownStep_ = 0;
    SetVisible(false);
    if (step == 0) return;
    loggedWait_ = 0;
    WaitFor(step, "its panel again, which closed mid-step");
}

void UIGuide_Rs::RemoveClickListener() {
    if (!clickLintener) return;
    if (engine::Button* b = clickLintener->button.Get()) b->onClick.RemoveListener(clickLintener->handle);
    clickLintener.reset();
}

void UIGuide_Rs::SetVisible(bool visible) {
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = visible ? 1.0f : 0.0f;
    group->blocksRaycasts = visible;
    // Nor does it offer a button to keys or the autoplayer; ShowGuide decides again when it shows.
    if (!visible)
        if (engine::Button* b = mask.Get() != nullptr ? mask->gameObject()->GetComponent<engine::Button>() : nullptr)
            b->interactable = false;
}
