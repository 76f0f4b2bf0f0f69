/*
 * Turns button presses into MyClick commands and gives panels their shared helpers. OnClick and
 * OnClickNoAnction both pass PassesGuards and end in AfterPress; OnClick puts a scale animation
 * between the two. Panels bracket their animations with RaiseAnction and LowerAnction, which feed
 * the game manager's counter that PassesGuards reads. OnDisable and OnDestroy give back what is
 * still held.
 */
#include "ui/BaseUI.h"

#include <cmath>

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/Format.h"
#include "core/GameManagerZL_Rs.h"
#include "core/MusicEnum.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/IAudioDevice.h"
#include "engine/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/Sdk.h"

namespace {

constexpr const char* kGrayMaterial = "shader/gray";

}  // namespace

void BaseUI::PlayEffect(std::string_view musicName) {
    if (effectPlayer) {
        effectPlayer(musicName);
        return;
    }
    if (App_Rs::AudioManage_Rs != nullptr) {
        App_Rs::AudioManage_Rs->PlayEffect(std::string(musicName));
        return;
    }
    engine::AudioOutput::Get().PlayEffect("Audio/" + std::string(musicName), 1.0f);
}

// ---- buttons ----

bool BaseUI::PassesGuards() const {
    // The first guard is local to this behaviour; the next two come from the game manager and are
    // skipped when there is none.
    if (uiBtnIsPrass) {
        engine::Debug::Log("uiBtnIsPrass");
        return false;
    }
    const GameManagerZL_Rs* gm = App_Rs::GameManager;
    if (gm != nullptr && gm->interval() > 0.0f) {
        engine::Debug::Log("interval");
        return false;
    }
    if (gm != nullptr && gm->isPlayAnction()) {
        engine::Debug::Log("isPlayAnction");
        return false;
    }
    return true;
}

void BaseUI::AfterPress(engine::GameObject* obj) {
    // The cooldown starts before the command runs, and a clickCooldown of 0 leaves the running
    // interval untouched. A null object gives an empty tag.
    if (clickCooldown > 0.0f && App_Rs::GameManager != nullptr) App_Rs::GameManager->SetInterval(clickCooldown);
    MyClick(obj != nullptr ? obj->name() : std::string{}, obj);
    PlayEffect(MusicEnum::button);
}

void BaseUI::OnClick(engine::GameObject* obj) {
    if (!PassesGuards()) return;
    engine::Transform* t = obj != nullptr ? obj->transform() : nullptr;
    if (t == nullptr) {
        AfterPress(obj);
        return;
    }
    // Set before the sequence starts, so further presses are dropped until the callback clears it.
    // A button at scale 1 goes to 0.94 and back in 0.1 s each, so the command runs about 0.2 s
    // after the press.
    uiBtnIsPrass = true;
    const engine::Vec3 s = t->localScale;
    // The panel or the button may be destroyed during the animation, so the callback holds Refs
    // and not raw pointers.
    engine::Ref<BaseUI> self{this};
    engine::Ref<engine::GameObject> button{obj};
    engine::Tweens::NewSequence()
        .Append(engine::DOScale(t, s * kPressScale, kPressHalf).SetEase(engine::Ease::Linear))
        .Append(engine::DOScale(t, s, kPressHalf).SetEase(engine::Ease::Linear))
        .AppendCallback([self, button] {
            BaseUI* ui = self.Get();
            if (ui == nullptr) return;
            // Cleared before AfterPress, so the command already finds this behaviour open to
            // presses. The guards are not checked again here.
            ui->uiBtnIsPrass = false;
            ui->AfterPress(button.Get());
        })
        .SetTarget(this);
}

void BaseUI::OnClickNoAnction(engine::GameObject* obj) {
    if (!PassesGuards()) return;
    AfterPress(obj);
}

void BaseUI::ClickByName(const std::string& btnTag) {
    MyClick(btnTag, nullptr);
}

void BaseUI::MyClick(const std::string& btnTag, engine::GameObject*) {
    engine::Debug::Log("点击了" + btnTag + "未处理");
}

// ---- helpers ----

void BaseUI::SetState(engine::Transform* btn, bool isGray, bool isText) {
    if (btn == nullptr) return;
    if (auto* button = btn->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(!isGray);
    const std::string material = isGray ? kGrayMaterial : "";
    std::vector<engine::Image*> images;
    btn->gameObject()->GetComponentsInChildren<engine::Image>(images, false);
    for (engine::Image* image : images) image->material = material;
    // Texts change only with isText, so a caller that greyed them must pass it again when turning
    // the colour back.
    if (!isText) return;
    std::vector<engine::Text*> texts;
    btn->gameObject()->GetComponentsInChildren<engine::Text>(texts, false);
    for (engine::Text* text : texts) text->material = material;
}

std::string BaseUI::SetDelay(std::function<void()> callback, float delayTime) {
    // The counter gives each delay of this behaviour its own routine name, starting with
    // "SetDelay#1", so pending delays do not share one.
    std::string name = "SetDelay#" + std::to_string(++nextDelay_);
    StartCoroutine(DelayRoutine(std::move(callback), delayTime), name);
    return name;
}

// The callback is taken by value so that the coroutine owns it across the wait; a reference could
// dangle by then.
engine::Routine BaseUI::DelayRoutine(std::function<void()> callback, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (callback) callback();
}

engine::Tween BaseUI::JumpScoreEffect(engine::Text* text, float fromScor, float toScore, float time, float delayTime,
                                      std::function<void()> cb, std::function<void(float)> upCb) {
    engine::Ref<engine::Text> label{text};
    auto value = std::make_shared<float>(fromScor);  // shared by the getter, setter and update callback
    return engine::Tweens::To([value] { return *value; },
                              [value, label, upCb = std::move(upCb)](float v) {
                                  *value = v;
                                  // The label shows the value rounded up while upCb gets it raw:
                                  // 3.2 is shown as 4. If the label is gone, the count and its
                                  // callbacks go on without it.
                                  if (engine::Text* t = label.Get())
                                      t->text = GF::Format::Int(static_cast<std::int64_t>(std::ceil(v)));
                                  if (upCb) upCb(v);
                              },
                              toScore, time)
        .SetDelay(delayTime)
        .SetTarget(this)
        .OnComplete([cb = std::move(cb)] {
            if (cb) cb();
        });
}

void BaseUI::ShiPeiNotchScreen(engine::RectTransform* node) {
    const int height = Sdk::GetNotchScreen();
    engine::Debug::Log("适配刘海屏！！" + std::to_string(height));
    // Relative to the current position, so each call shifts the node again. The division is in
    // float: a height of 75 moves it by 37.5.
    if (node != nullptr) node->anchoredPosition.y -= static_cast<float>(height) / 2.0f;
}

// ---- isPlayAnction holds ----

void BaseUI::RaiseAnction() {
    GameManagerZL_Rs* gm = App_Rs::GameManager;
    if (gm == nullptr) return;
    // Holds raised on an earlier manager do not count on the new one: with two old holds, this
    // raise leaves holds_ at 1.
    if (holds_ > 0 && heldOn_ != gm) holds_ = 0;  // a new run replaced the state manager
    gm->SetIsPlayAnction(true);
    heldOn_ = gm;
    ++holds_;
}

void BaseUI::LowerAnction() {
    if (holds_ <= 0) return;
    --holds_;
    // The own count drops in any case, but the manager is lowered only if it is the one that was
    // raised. Otherwise the new manager would lose a hold that someone else raised.
    if (App_Rs::GameManager != nullptr && App_Rs::GameManager == heldOn_) App_Rs::GameManager->SetIsPlayAnction(false);
}

void BaseUI::ReleaseAllHolds() {
    while (holds_ > 0) LowerAnction();
}

void BaseUI::OnDisable() {
    // A panel that stops mid-animation would otherwise block every button of the game.
    ReleaseAllHolds();
}

void BaseUI::OnDestroy() {
    // After an OnDisable this finds holds_ at 0 and does nothing, so no hold is lowered twice.
    ReleaseAllHolds();
}

void BaseUI::Awake() {
    nodes_.Find(transform());
}

void BaseUI::Visit(engine::FieldVisitor& v) {
    v.Field("clickCooldown", clickCooldown);
}
