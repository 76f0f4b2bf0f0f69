/*
 * Pays a level's diamonds either as offered or multiplied by a spin of a strip. Init works out the
 * amount without leaving its side effects in the record, and OnEnter shows the free or the advert
 * button. A press goes through MyClick to ChouJiang, which fixes the result before Run animates
 * it; the end of the animation multiplies willGet and calls GetReward, while a refusal calls it
 * directly. isSpun and isPaid keep a further press or a late advert answer from starting a second
 * spin or payment. After the payment the exit runs closeCb and lets the paused gift move again.
 */
#include "ui/UIDiamondMore_Rs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <sstream>

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/GameData.h"
#include "core/LocalManage_Rs.h"
#include "core/MusicEnum.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/SDKManager.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIGift_Rs.h"
#include "ui/UIManager.h"

namespace {

// The stream's default format drops trailing zeros, so 2.0f prints as "2" and 1.1f as "1.1".
std::string General(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void SaveRecord() {
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->MarkDirty();
}

}  // namespace

// Walks the running totals of ratConfig, which are 2, 6, 12, 18, 26, 29, 30, 30, 30. So r = 12
// gives index 2 and r = 12.5 gives index 3. The last two cells have weight 0 and add nothing to
// the total, so an r up to 30 stops at index 6 at the latest.
int UIDiamondMore_Rs::DrawIndex(float r) {
    float total = 0.0f;
    for (std::size_t i = 0; i < ratConfig.size(); ++i) {
        total += ratConfig[i];
        if (total >= r) return static_cast<int>(i);
    }
    // Reached when no running total gets to r, for example r = 31; the result is still a valid
    // index into config.
    return static_cast<int>(ratConfig.size()) - 1;
}

// Formats the product, then parses the text again: if 1.23 × 1.1 = 1.353 is shown as "1.35", the
// result is 1.35. The text has to begin with a plain number, because strtof stops at the first
// character that does not fit; a grouped "1,200" would be read as 1.
float UIDiamondMore_Rs::ShownProduct(float amount, float multiplier) {
    // Read back what the player is shown, so the credit never differs from the label.
    const std::string shown = WZManage_Rs::GetDiamondStr(static_cast<double>(amount) * multiplier);
    return std::strtof(shown.c_str(), nullptr);
}

void UIDiamondMore_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "chouJiangBtn", chouJiangBtn);
    nodes_.Field(v, "chouJiangBtnFree", chouJiangBtnFree);
    nodes_.Field(v, "closeBtn", closeBtn);
    nodes_.Field(v, "zuanShiNode", zuanShiNode);
    nodes_.Field(v, "willGetText", willGetText);
    nodes_.Field(v, "rollBar", rollBar);
    nodes_.Field(v, "oneNode", oneNode);
    nodes_.Field(v, "fanBeiImg", fanBeiImg);
    v.Field("rollCellWidth", rollCellWidth);
}

bool UIDiamondMore_Rs::Init(const UIParams& param) {
    closeCb = param.empty() ? std::function<void()>{} : param[0].AsCallback().value_or(std::function<void()>{});
    // Working out the offer uses up the first payment and may raise the shown decimals; both belong to the
    // payment, so a draw closed unpaid (or a lost session) leaves the record as it was.
    GameData& data = WZManage_Rs::Data();
    // Both fields are kept here because GetLevelDiamond may change them. Its new values move to
    // the pending members and the old ones go back into the record below.
    const bool wasFirst = data.isFistLevelDiamond;
    const int wasBaoLiu = data.diamondBaoLiuCount;
    willGet = WZManage_Rs::GetLevelDiamond(false);
    pendingFirst_ = data.isFistLevelDiamond;
    pendingBaoLiu_ = data.diamondBaoLiuCount;
    // Formatted before the record is put back, so the label is built with the decimals that belong
    // to this offer.
    if (engine::Text* t = willGetText.Get()) t->text = "+" + WZManage_Rs::GetDiamondStr(willGet);
    data.isFistLevelDiamond = wasFirst;
    data.diamondBaoLiuCount = wasBaoLiu;
    hasPending_ = true;
    GF::SDKManager::OnUIShow(GF::FullAdsType::noDouble);
    SetDelay([] { PlayEffect(MusicEnum::reward_show); }, 0.5f);
    return true;
}

void UIDiamondMore_Rs::OnEnter() {
    UIBase::OnEnter();
    OpenAni({});
    const bool free = WZManage_Rs::GetDiamondMoreIsFree();
    GreyButtons(false);
    SetButtonsPressable(true);
    if (engine::Transform* t = chouJiangBtnFree.Get()) t->gameObject()->SetActive(free);
    if (engine::Transform* t = chouJiangBtn.Get()) t->gameObject()->SetActive(!free);
    // A free draw hides the refusal together with the advert button, which leaves the free spin as
    // the choice on offer.
    if (engine::Transform* t = closeBtn.Get()) t->gameObject()->SetActive(!free);
    if (engine::GameObject* go = oneNode.Get()) go->SetActive(false);
    if (engine::Transform* t = fanBeiImg.Get()) t->gameObject()->SetActive(false);
    PlaceRoll();
    // The flag remembers that this panel did the pausing, so ResumeGift leaves the gift alone when
    // none was open here.
    if (UIGift_Rs* gift = UIGift_Rs::Opened()) {
        gift->PauseMove();
        hasPausedGift_ = true;
    }
    if (!free) GF::SDKManager::OnUIShow(GF::RewardAdsType::doubleDollar);
}

// Called from both the exit and OnDestroy; clearing the flag first makes the second call do
// nothing. The gift is looked up again because it may have closed during the draw.
void UIDiamondMore_Rs::ResumeGift() {
    if (!hasPausedGift_) return;
    hasPausedGift_ = false;
    if (UIGift_Rs* gift = UIGift_Rs::Opened()) gift->RestoreMove();
}

// A draw closed without its exit (a scene change, a script) must not leave the flying gift frozen.
void UIDiamondMore_Rs::OnDestroy() {
    ResumeGift();
    UIBaseAni_Rs::OnDestroy();
}

void UIDiamondMore_Rs::SetButtonsPressable(bool pressable) {
    std::vector<engine::Button*> buttons;
    gameObject()->GetComponentsInChildren<engine::Button>(buttons, true);
    for (engine::Button* b : buttons) b->interactable = pressable;
}

void UIDiamondMore_Rs::GreyButtons(bool grey) {
    for (auto* ref : {&chouJiangBtn, &chouJiangBtnFree, &closeBtn})
        if (engine::Transform* t = ref->Get()) SetState(t, grey, true);
}

void UIDiamondMore_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    // Applies to every tag, including those the base class would handle, so once a spin or payment
    // has begun no press gets through.
    if (isPaid || isSpun) return;
    if (btnTag == "btnNoThanks") {
        SetButtonsPressable(false);
        GetReward(false);
        WZManage_Rs::SendEvent("diamond_up", std::string("2"), WZManage_Rs::GetDiamondStr());
    } else if (btnTag == "btnMore") {
        SetButtonsPressable(false);
        // Has to come before ChouJiang, which reads this count: the first free spin raises it from
        // 0 to 1 and is thereby given index 8.
        WZManage_Rs::Data().diamondMoreFreeCount += 1;
        SaveRecord();
        ChouJiang();
        GreyButtons(true);
        WZManage_Rs::SendEvent("diamond_up", std::string("1"), WZManage_Rs::GetDiamondStr());
    } else if (btnTag == "btnAdMore") {
        // The answer may come after the panel closed or paid: it then finds nothing to spin.
        engine::Ref<UIDiamondMore_Rs> self{this};
        // The buttons stay pressable while the advert is pending. A player who takes the plain
        // payment meanwhile sets isPaid, and the callback then drops the spin.
        GF::SDKManager::OnAdClick(GF::RewardAdsType::doubleDollar, [self] {
            UIDiamondMore_Rs* panel = self.Get();
            if (panel == nullptr || panel->isPaid || panel->isSpun) {
                engine::Debug::LogWarning("DIAMOND: an advert reward arrived for a draw that is gone, dropped");
                return;
            }
            panel->SetButtonsPressable(false);
            WZManage_Rs::SendEvent("diamond_up", std::string("1"), WZManage_Rs::GetDiamondStr());
            panel->ChouJiang();
            panel->GreyButtons(true);
        });
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}

void UIDiamondMore_Rs::ChouJiang() {
    isSpun = true;
    const float sum = std::accumulate(ratConfig.begin(), ratConfig.end(), 0.0f);
    // The hook, when set, replaces the engine's random source and must return a value in the same
    // range, 0 to 30 with the present weights.
    const float r =
        WZManage_Rs::hooks.RangeFloat ? WZManage_Rs::hooks.RangeFloat(0.0f, sum) : engine::Random::Range(0.0f, sum);
    toIndex = DrawIndex(r);
    // A player's first spin ever always lands on the top multiplier.
    if (WZManage_Rs::Data().diamondMoreFreeCount == 1) toIndex = 8;
    engine::Debug::LogWarning("DIAMOND: drew x" + General(config[static_cast<std::size_t>(toIndex)]));
    Run();
}

void UIDiamondMore_Rs::PlaceRoll() {
    engine::Transform* bar = rollBar.Get();
    if (bar == nullptr) return;
    // The strip repeats its cells on both sides of one turn, so any fractional position fills the window.
    const float frac = rollValue - std::floor(rollValue);
    if (auto* rt = engine::ComponentCast<engine::RectTransform>(bar))
        rt->anchoredPosition.x = -frac * 9.0f * rollCellWidth;
}

void UIDiamondMore_Rs::Run() {
    PlayEffect(MusicEnum::diamond_roll);
    RaiseAnction();
    engine::Ref<UIDiamondMore_Rs> self{this};
    // For toIndex 4 the target is 5 + 0.5/9 + 4/9 = 5.5 turns. PlaceRoll turns the fraction 0.5
    // into x = -900 at a cell width of 200, the centre of the cell that spans 800 to 1000.
    const float target = static_cast<float>(turns) + kCellOffset + static_cast<float>(toIndex) / 9.0f;
    (void)engine::Tweens::To(
        [self] {
            UIDiamondMore_Rs* p = self.Get();
            return p != nullptr ? p->rollValue : 0.0f;
        },
        [self](float v) {
            if (UIDiamondMore_Rs* p = self.Get()) {
                p->rollValue = v;
                p->PlaceRoll();
            }
        },
        target, kRollTime)
        .SetEase(engine::Ease::OutBack, kRollOvershoot)
        .SetTarget(this)
        .OnComplete([self] {
            UIDiamondMore_Rs* p = self.Get();
            if (p == nullptr) return;
            p->LowerAnction();
            if (App_Rs::AudioManage_Rs != nullptr) App_Rs::AudioManage_Rs->TapMIDIUM();
            if (engine::GameObject* one = p->oneNode.Get()) one->SetActive(p->toIndex == 0);
            p->SetDelay(
                [self] {
                    UIDiamondMore_Rs* q = self.Get();
                    if (q == nullptr) return;
                    q->ShowFanBeiImg([self] {
                        UIDiamondMore_Rs* panel = self.Get();
                        if (panel == nullptr) return;
                        // Comes before ShownProduct so that the product is rounded with the
                        // offer's decimals, not with those of the restored record.
                        panel->CommitPending();
                        const float from = panel->willGet;
                        const float to = ShownProduct(from, config[static_cast<std::size_t>(panel->toIndex)]);
                        // Set to the final amount at once, because GetReward below pays willGet
                        // while the label is still counting up.
                        panel->willGet = to;
                        engine::Ref<UIDiamondMore_Rs> inner = self;
                        (void)panel->JumpScoreEffect(panel->willGetText.Get(), from, to, kCountTime, 0.0f, {},
                                                     [inner](float value) {
                                                         UIDiamondMore_Rs* w = inner.Get();
                                                         if (w == nullptr) return;
                                                         if (engine::Text* t = w->willGetText.Get())
                                                             t->text = "+" + WZManage_Rs::GetDiamondStr(value);
                                                     });
                        panel->GetReward(true);
                    });
                },
                kBadgeDelay);
        });
}

// The callback carries the payment, so it must run on every path: at once when there is no badge,
// otherwise when the scale tween ends. The drop is optional and applies only to a RectTransform.
void UIDiamondMore_Rs::ShowFanBeiImg(std::function<void()> cb) {
    engine::Transform* badge = fanBeiImg.Get();
    if (badge == nullptr) {
        cb();
        return;
    }
    badge->gameObject()->SetActive(true);
    std::vector<engine::Text*> texts;
    badge->gameObject()->GetComponentsInChildren<engine::Text>(texts, true);
    if (!texts.empty()) texts.front()->text = "x" + General(config[static_cast<std::size_t>(toIndex)]);
    badge->localScale = {2.0f, 2.0f, 2.0f};
    if (auto* rt = engine::ComponentCast<engine::RectTransform>(badge)) {
        // The resting place is saved before the badge is lifted by 50, and the tween brings it
        // back exactly there.
        const engine::Vec2 p = rt->anchoredPosition;
        rt->anchoredPosition = {p.x, p.y + 50.0f};
        engine::Ref<engine::RectTransform> ref{rt};
        (void)engine::Tweens::To(
            [ref] {
                engine::RectTransform* r = ref.Get();
                return r != nullptr ? r->anchoredPosition : engine::Vec2{};
            },
            [ref](engine::Vec2 v) {
                if (engine::RectTransform* r = ref.Get()) r->anchoredPosition = v;
            },
            p, kBadgeTime)
            .SetEase(engine::Ease::OutBounce)
            .SetTarget(rt);
    }
    (void)engine::DOScale(badge, 1.0f, kBadgeTime).SetEase(engine::Ease::OutBounce).OnComplete(std::move(cb));
}

// Single point of payment for both the spun and the refused draw. isPaid is set before anything
// else happens, so a repeated call ends at the guard.
void UIDiamondMore_Rs::GetReward(bool isGetMore) {
    if (isPaid) {
        engine::Debug::LogWarning("DIAMOND: the draw already paid, a second payment was dropped");
        return;
    }
    isPaid = true;
    // Needed for the refused draw; after a spin the changes are already applied and this call does
    // nothing.
    CommitPending();
    engine::Ref<UIDiamondMore_Rs> self{this};
    auto afterBurst = [self, isGetMore] {
        UIDiamondMore_Rs* panel = self.Get();
        if (panel == nullptr) return;
        panel->RunLoad();
        // Picks the wait before the exit: level 5 gives 5 % 3 = 2 and waits 1.5 seconds, level 6
        // gives 0 and waits 0.8.
        const bool fills = WZManage_Rs::Data().level() % 3 == 2;
        panel->SetDelay(
            [self, isGetMore] {
                UIDiamondMore_Rs* p = self.Get();
                if (p == nullptr) return;
                // Moved out and cleared before the exit starts, so the continuation runs once and
                // does not depend on the panel surviving the animation.
                std::function<void()> cb = std::move(p->closeCb);
                p->closeCb = nullptr;
                p->CloseAni([self, cb, isGetMore] {
                    if (cb) cb();
                    if (UIDiamondMore_Rs* q = self.Get()) q->ResumeGift();
                    // The rating panel takes precedence over the full-screen advert, which is
                    // requested only after a refused spin.
                    if (WZManage_Rs::GetIsFiveStar()) {
                        if (UIManager* ui = UIManager::Instance()) (void)ui->OpenUI(EUITYPE::UIFiveStar_Rs);
                    } else if (!isGetMore) {
                        GF::SDKManager::OnAdClick(GF::FullAdsType::noDouble, nullptr);
                    }
                });
            },
            fills ? 1.5f : 0.8f);
    };
    const engine::Vec3 from = zuanShiNode.Get() != nullptr ? zuanShiNode.Get()->position() : transform()->position();
    UIEffect_Rs* effect = UIEffect_Rs::Opened();
    if (effect != nullptr) {
        effect->AddZuanShiEffect(from, willGet, afterBurst, false);
    } else {
        // Without the overlay the diamonds are still earned; only the flight is missing.
        engine::Debug::LogWarning("DIAMOND: the reward overlay is not open, credited without the burst");
        WZManage_Rs::CreditZuanShi(willGet);
        SetDelay(afterBurst, 0.0f);
    }
    SaveRecord();
}

void UIDiamondMore_Rs::CommitPending() {
    if (!hasPending_) return;
    hasPending_ = false;
    GameData& data = WZManage_Rs::Data();
    // Each field can move one way only: the first-payment flag can be cleared but not set again,
    // and the count can rise but not fall. A record at 4 with 3 pending stays at 4.
    data.isFistLevelDiamond = data.isFistLevelDiamond && pendingFirst_;
    data.diamondBaoLiuCount = std::max(data.diamondBaoLiuCount, pendingBaoLiu_);
    SaveRecord();
}

// The continuation becomes param[0] of Init. If the panel cannot open, it is called here instead,
// so the level flow does not stall.
void UIDiamondMore_Rs::ConnectEconomy() {
    WZManage_Rs::hooks.OpenDiamondMore = [](std::function<void()> next) {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr || ui->OpenUI(EUITYPE::UIDiamondMore_Rs, UIParams{UIParam(next)}) == nullptr) {
            engine::Debug::LogWarning("DIAMOND: the draw panel could not open, continued the level flow");
            if (next) next();
        }
    };
}
