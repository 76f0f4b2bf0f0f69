/*
 * Runs one diamond gift from its entrance to its payment. OnEnter decides between the free and the
 * advert offer, fixes the amount and schedules the chest's steps. A free claim goes straight to
 * Pay, an advert claim only when its reward callback arrives, and Pay leads to CloseAni. isPaid_
 * and isClosing_ are shared by these paths and keep a late or repeated tap or reward from paying
 * again.
 */
#include "ui/UIGift2_Rs.h"

#include <vector>

#include "core/Format.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/SkeletalAnimation.h"
#include "engine/ui/Text.h"
#include "sdk/SDKManager.h"
#include "ui/UIEffect_Rs.h"

namespace {

void SetGift2Active(engine::Transform* t, bool active) {
    if (t != nullptr) t->gameObject()->SetActive(active);
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------

void UIGift2_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "willGetText", willGetText);
    nodes_.Field(v, "baoXiang", baoXiang);
    nodes_.Field(v, "zuanShiP", zuanShiP);
    nodes_.Field(v, "countNode", countNode);
    nodes_.Field(v, "btnAdClaim", btnAdClaim);
    nodes_.Field(v, "btnClaim", btnClaim);
    nodes_.Field(v, "yan", yan);
    v.Field("willGet", willGet);
}

// ---- entrance ------------------------------------------------------------------------------------------------

void UIGift2_Rs::OnEnter() {
    // Must be settled before OpenAni, which needs doubleBtn, and before the buttons are switched
    // below.
    isFree_ = WZManage_Rs::GetGiftIsFree();
    // The entrance grows the button that is offered.
    doubleBtn = isFree_ ? btnClaim : btnAdClaim;
    // Names UIBase directly, so nothing UIBaseAni_Rs may do in its own OnEnter runs here; the
    // entrance is started by the OpenAni call that follows.
    UIBase::OnEnter();
    OpenAni({});
    SetDelay([] { PlayEffect(MusicEnum::reward_show); }, kSoundDelay);
    if (engine::SkeletalAnimation* chest = baoXiang.Get()) chest->transform()->localScale = {0.0f, 0.0f, 0.0f};
    if (engine::GameObject* go = yan.Get()) go->SetActive(false);
    willGet = WZManage_Rs::GetGiftDiamond();
    if (engine::Text* t = willGetText.Get()) t->text = "+" + GF::Format::General(willGet);
    if (engine::Transform* count = countNode.Get()) {
        // Only x starts at zero, so the amount unfolds sideways, from 2.0 s to 2.3 s after
        // opening.
        count->localScale = {0.0f, 1.0f, 1.0f};
        (void)engine::DOScale(count, 1.0f, kCountGrow).SetDelay(kCountDelay);
    }
    // A free gift shows its claim button alone; the advert offer comes with the button to decline
    // it.
    SetGift2Active(btnClaim.Get(), isFree_);
    SetGift2Active(btnAdClaim.Get(), !isFree_);
    SetGift2Active(nothanksBtn.Get(), !isFree_);
    PlayChest();
    if (!isFree_) GF::SDKManager::OnUIShow(GF::RewardAdsType::giftAD);
}

// The chest was scaled to zero in OnEnter and its animation starts at 0.6 s, so at 0.7 s it
// appears already 0.1 s into its opening; the decoration follows at 0.9 s. The callbacks hold Refs
// and check them, since the nodes may be gone by then.
void UIGift2_Rs::PlayChest() {
    engine::Ref<engine::SkeletalAnimation> chest = baoXiang;
    SetDelay(
        [chest] {
            engine::SkeletalAnimation* anim = chest.Get();
            if (anim == nullptr) return;
            // The opening plays once, then the open chest idles.
            anim->onComplete = [chest](const std::string& name) {
                engine::SkeletalAnimation* a = chest.Get();
                if (a != nullptr && name == "animation") (void)a->SetAnimation(0, "animation2", true);
            };
            (void)anim->SetAnimation(0, "animation", false);
        },
        kChestDelay);
    SetDelay(
        [chest] {
            if (engine::SkeletalAnimation* anim = chest.Get()) anim->transform()->localScale = {1.0f, 1.0f, 1.0f};
        },
        kChestShow);
    engine::Ref<engine::GameObject> decoration = yan;
    SetDelay(
        [decoration] {
            if (engine::GameObject* go = decoration.Get()) go->SetActive(true);
        },
        kYanShow);
}

// ---- buttons and payment -------------------------------------------------------------------------------------

void UIGift2_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnClaim") {
        // The isFree_ test keeps this tag from paying without an advert when the gift is not free.
        if (isPaid_ || isClosing_ || !isFree_) return;
        Pay(true);
    } else if (btnTag == "btnAdClaim") {
        if (isPaid_ || isClosing_) return;
        RequestAdClaim();
    } else if (btnTag == "btnClose") {
        // Once paid, the exit follows the burst by itself.
        if (isPaid_) return;
        CloseAni({});
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}

// isPaid_ stays false until a reward arrives, so an attempt that brings none leaves the gift open
// to another try or to being declined. If several requests are answered, the first pays and the
// rest are dropped.
void UIGift2_Rs::RequestAdClaim() {
    engine::Ref<UIGift2_Rs> self{this};
    // The answer may come after the panel closed or already paid: it then pays nothing.
    auto reward = [self] {
        UIGift2_Rs* p = self.Get();
        if (p == nullptr || p->isClosing_ || p->isPaid_) {
            engine::Debug::LogWarning("GIFT: an advert reward arrived for a gift that is gone or paid, dropped");
            return;
        }
        p->Pay(false);
    };
    GF::SDKManager::OnAdClick(GF::RewardAdsType::giftAD, reward, nullptr);
}

void UIGift2_Rs::Pay(bool isFreeClaim) {
    // Set before anything else, so a tap or reward arriving during the burst is turned away.
    isPaid_ = true;
    SetButtonsPressable(false);
    engine::Ref<UIGift2_Rs> self{this};
    auto done = [self] {
        if (UIGift2_Rs* p = self.Get()) p->CloseAni({});
    };
    // Without its marker node the burst starts from the panel's own position.
    const engine::Vec3 from = zuanShiP.Get() != nullptr ? zuanShiP.Get()->position() : transform()->position();
    if (UIEffect_Rs* effect = UIEffect_Rs::Opened()) {
        effect->AddZuanShiEffect(from, willGet, done, false);
    } else {
        // The gift is earned with or without the flight.
        engine::Debug::LogWarning("GIFT: the reward overlay is not open, credited without the burst");
        WZManage_Rs::CreditZuanShi(willGet);
        SetDelay(done, 0.0f);
    }
    // Counted only once credited: a session lost before the credit keeps the free gift for next time.
    if (isFreeClaim) WZManage_Rs::Data().giftCount += 1;
    WZManage_Rs::MarkDirty();
}

// Covers the buttons found under the panel, not just the claim ones, so closing is blocked as well
// while the burst plays.
void UIGift2_Rs::SetButtonsPressable(bool pressable) {
    std::vector<engine::Button*> buttons;
    gameObject()->GetComponentsInChildren<engine::Button>(buttons, true);
    for (engine::Button* b : buttons) b->interactable = pressable;
}

// Both declining and the end of a payment come here. The flag is raised before the exit begins, so
// claims and rewards are refused while it plays. A second call's cb is dropped without being run.
void UIGift2_Rs::CloseAni(std::function<void()> cb) {
    if (isClosing_) {
        engine::Debug::Log("UI: UIGift2_Rs is already closing, second close ignored");
        return;
    }
    isClosing_ = true;
    UIBaseAni_Rs::CloseAni(std::move(cb));
}
