/*
 * Offers a portion of a skin's pieces in return for a rewarded advert. Init copies the skin's row
 * and the card's callback, OnEnter sets the widgets to their starting look and draws the portion,
 * and the Entrance routine animates them in while presses are blocked. A claim travels through the
 * SDK and comes back by OnAdvertReward to GetReward, which credits the pieces and closes. isPaid
 * keeps the credit to one, and isClosing_ keeps the exit to one.
 */
#include "ui/UIMorePieces_Rs.h"

#include "core/Format.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "core/MyUIJson.h"
#include "core/SkinChildData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "sdk/SDKManager.h"

namespace {

// Adds the group on first use; OnEnter and Entrance both come here for the claim button and so
// share one group.
engine::CanvasGroup* MorePiecesGroup(engine::Transform* t) {
    auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group : t->gameObject()->AddComponent<engine::CanvasGroup>();
}

// White with alpha 0: the entrance fades these in.
void Hide(engine::Graphic* g) {
    if (g != nullptr) g->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
}

}  // namespace

// The result indexes turnEffect. The match is exact, so "s" or an empty grade also gives 2.
int UIMorePieces_Rs::GradeIndex(std::string_view grade) {
    if (grade == "S") return 0;
    if (grade == "A") return 1;
    return 2;
}

bool UIMorePieces_Rs::Init(const UIParams& param) {
    UIBaseAni_Rs::Init(param);
    // Must pass before param[0] and param[1] are read below. A false result makes UIManager
    // discard the freshly loaded panel.
    if (!UIParam::Expect(param, {UIParamKind::String, UIParamKind::Callback}, "UIMorePieces_Rs")) return false;
    const SkinExchangeChild* row = MyUIJson::config.SkinExchangeChild.Find(*param[0].AsString());
    if (row == nullptr) {
        engine::Debug::LogWarning("SKIN: no SkinExchangeChild row '" + *param[0].AsString() +
                                  "' in myUISJson.json, the pieces pop-up stays closed");
        return false;
    }
    data = *row;
    // A missing callback becomes an empty function, which is tested before it is called.
    closeCb = param[1].AsCallback().value_or(std::function<void()>{});
    // Reported only once the row is found, so a refused pop-up does not count as shown.
    GF::SDKManager::OnUIShow(GF::RewardAdsType::getExtraSkin);
    return true;
}

void UIMorePieces_Rs::OnEnter() {
    // Goes straight to UIBase, past UIBaseAni_Rs, because Entrance takes the place of the base
    // animation.
    UIBase::OnEnter();
    SetDelay([] { PlayEffect(MusicEnum::reward_show); }, kSoundDelay);
    if (engine::Transform* t = titleTra.Get()) t->localScale = engine::Vec3::One() * kTitleScale;
    Hide(titleText.Get());
    Hide(antiTitleText.Get());
    Hide(ShowImg.Get());
    if (engine::Transform* t = confirmBtn.Get()) {
        t->localScale = engine::Vec3::One() * 0.5f;
        MorePiecesGroup(t)->alpha = 0.0f;
    }
    // Zero width only; Entrance opens it sideways with DOScaleX.
    if (engine::Transform* t = debrisTra.Get()) t->localScale = engine::Vec3{0.0f, 1.0f, 1.0f};
    for (const auto& fx : turnEffect)
        if (engine::GameObject* go = fx.Get()) go->SetActive(false);
    if (engine::Image* img = ShowImg.Get()) img->sprite = std::string(skinUrl) + data.piecesImg;
    // Drawn now against the current count: a portion that would complete the skin comes out as 0, and 0 is
    // what the player is shown and credited.
    willGet = WZManage_Rs::GetProduceSkinCount(data);
    if (engine::Text* t = debrisText.Get()) t->text = GF::Format::General(willGet);
    aniState_ = "entering";
    // Presses wait for the entrance: the claim button is invisible until its last step.
    RaiseAnction();
    StartCoroutine(Entrance(), "entrance");
}

// The tweens are started and not awaited; the waits set the pace. Title and burst start at 0 s,
// the claim button at 0.15 s while the title still moves, portion and picture at 0.45 s, and
// presses are let through at 0.75 s.
engine::Routine UIMorePieces_Rs::Entrance() {
    if (engine::Transform* t = titleTra.Get()) (void)engine::DOScale(t, 1.0f, kStepTime);
    if (engine::Text* t = titleText.Get()) (void)engine::DOFade(t, 1.0f, kStepTime);
    PlayEffect(MusicEnum::skin_show);
    const std::size_t g = static_cast<std::size_t>(GradeIndex(data.grade));
    // The template may list fewer bursts than there are grades; such a grade simply gets none.
    if (g < turnEffect.size())
        if (engine::GameObject* go = turnEffect[g].Get()) go->SetActive(true);
    co_await engine::WaitForSeconds{kEffectWait};

    if (engine::Text* t = antiTitleText.Get()) (void)engine::DOFade(t, 1.0f, kStepTime);
    if (engine::Transform* t = confirmBtn.Get()) {
        (void)engine::DOFade(MorePiecesGroup(t), 1.0f, kStepTime).SetEase(engine::Ease::OutCubic);
        (void)engine::DOScale(t, 1.0f, kStepTime);
    }
    co_await engine::WaitForSeconds{kStepTime};

    if (engine::Transform* t = debrisTra.Get()) (void)engine::DOScaleX(t, 1.0f, kStepTime);
    if (engine::Image* img = ShowImg.Get()) (void)engine::DOFade(img, 1.0f, kStepTime);
    co_await engine::WaitForSeconds{kStepTime};
    aniState_ = "idle";
    LowerAnction();
}

void UIMorePieces_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnClose") {
        // After payment GetReward runs the exit itself, and a second press must not start another
        // one.
        if (isPaid || isClosing_) return;
        isClosing_ = true;
        // An unpaid close passes no callback, so the card is not refreshed.
        CloseAni({});
    } else if (btnTag == "btnClaim") {
        if (isPaid) return;
        // The answer may come after the pop-up closed: the pieces then have no offer to belong to.
        engine::Ref<UIMorePieces_Rs> self{this};
        // Copied because the log line in OnAdvertReward needs the title even when the panel is
        // gone.
        const std::string skin = data.title;
        GF::SDKManager::OnAdClick(GF::RewardAdsType::getExtraSkin, [self, skin] { OnAdvertReward(self, skin); });
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}

void UIMorePieces_Rs::OnAdvertReward(const engine::Ref<UIMorePieces_Rs>& panel, const std::string& skin) {
    UIMorePieces_Rs* p = panel.Get();
    if (p == nullptr || p->isPaid) {
        engine::Debug::LogWarning("SKIN: an advert reward for '" + skin +
                                  "' arrived after its pieces pop-up was gone, dropped");
        return;
    }
    p->GetReward();
}

void UIMorePieces_Rs::GetReward() {
    if (isPaid) return;
    // Set before any credit, so a second answer for the same offer changes nothing.
    isPaid = true;
    SkinChildData& local = WZManage_Rs::Data().dicSkinCount[data.title];
    local.hasAdCount += 1;
    local.startTime = engine::Clock::NowOADate();
    WZManage_Rs::AddSkinCount(data.title, willGet);
    WZManage_Rs::MarkDirty();
    // Moved out and then set to null explicitly, since a moved-from std::function has no defined
    // content; the card's refresh can thus run once at most.
    std::function<void()> cb = std::move(closeCb);
    closeCb = nullptr;
    if (isClosing_) {
        // Paid while the player's own close runs: that exit is already under way, only the card is left to do.
        if (cb) cb();
        return;
    }
    isClosing_ = true;
    // The refresh is handed to the exit instead of being called here, so the card updates after
    // the pop-up has closed.
    CloseAni(std::move(cb));
}

void UIMorePieces_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "titleTra", titleTra);
    nodes_.Field(v, "titleText", titleText);
    nodes_.Field(v, "antiTitleText", antiTitleText);
    nodes_.Field(v, "confirmBtn", confirmBtn);
    nodes_.Field(v, "cancelBtn", cancelBtn);
    // Positions must match GradeIndex, so an absent node keeps an empty slot: dropping a missing A
    // would move B from 2 to 1.
    nodes_.List(v, "turnEffect", turnEffect, NodeFields::Absent::KeepEmpty);
    nodes_.Field(v, "ShowImg", ShowImg);
    nodes_.Field(v, "debrisTra", debrisTra);
    nodes_.Field(v, "debrisText", debrisText);
    v.Field("willGet", willGet);
    v.Field("isPaid", isPaid);
}
