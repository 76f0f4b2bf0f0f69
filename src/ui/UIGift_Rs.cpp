#include "ui/UIGift_Rs.h"

#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "ui/UIManager.h"

// The sum is compared exactly: 3 + 3 + 5 = 11 has no rounding in float, but legs with fractions
// such as 0.1 could miss the total by a hair and fail to compile.
static_assert(UIGift_Rs::kLegTimes[0] + UIGift_Rs::kLegTimes[1] + UIGift_Rs::kLegTimes[2] == UIGift_Rs::kFlightTime,
              "the zigzag must end together with the drift");

namespace {

// A turn of the picture between two known Euler triples. Reading the start back from the stored rotation would
// give an equivalent triple that interpolates the long way round, so the angles are tweened as plain numbers.
engine::Tween TurnPicture(engine::Transform* picture, engine::Vec3 from, engine::Vec3 to, float duration) {
    engine::Ref<engine::Transform> ref{picture};
    // The tween runs a plain number from 0 to 1 and blends each angle by it. Halfway from
    // kFaceFirst to kFaceSecond, y is -66 + 180 * 0.5 = 24 and z is 20 - 40 * 0.5 = 0.
    return engine::Tweens::To([] { return 0.0f; },
                              [ref, from, to](float t) {
                                  if (engine::Transform* p = ref.Get()) p->SetLocalEulerAngles(from + (to - from) * t);
                              },
                              1.0f, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(picture);
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------

void UIGift_Rs::Visit(engine::FieldVisitor& v) {
    UIBase::Visit(v);
    nodes_.Field(v, "niaoNode", niaoNode);
    nodes_.Field(v, "niaoNodeChild", niaoNodeChild);
    nodes_.Field(v, "startP", startP);
    nodes_.Field(v, "endP", endP);
    nodes_.Field(v, "rightPos", rightPos);
    nodes_.Field(v, "endPOut", endPOut);
}

UIGift_Rs* UIGift_Rs::Opened() {
    UIManager* ui = UIManager::Instance();
    auto* gift = ui != nullptr ? ui->GetCom<UIGift_Rs>(EUITYPE::UIGift_Rs) : nullptr;
    // A cached panel is not enough; it must also be in the visible list, or the hook would close a
    // gift that is not on screen.
    return gift != nullptr && ui->UIHadInVisibleList(gift) ? gift : nullptr;
}

void UIGift_Rs::ConnectEconomy() {
    WZManage_Rs::hooks.CloseGiftIfOpen = [] {
        if (UIGift_Rs* gift = Opened()) gift->CloseGift();
    };
}

// ---- the flight ----------------------------------------------------------------------------------------------

void UIGift_Rs::OnEnter() {
    UIBase::OnEnter();
    // Cleared so that a panel entered again can fly again. isPaused_ keeps its value, because
    // StartMove still has to apply an earlier pause.
    isClosed_ = false;
    isFlying_ = false;
    // Hidden until StartMove puts it at startP; otherwise it would show at its template position
    // during the delay.
    if (engine::Transform* gift = niaoNode.Get()) gift->gameObject()->SetActive(false);
    engine::Ref<UIGift_Rs> self{this};
    SetDelay(
        [self] {
            if (UIGift_Rs* p = self.Get()) p->StartMove();
        },
        kStartDelay);
}

void UIGift_Rs::StartMove() {
    // The gift may have been closed during the start delay.
    if (isClosed_) return;
    engine::Transform* gift = niaoNode.Get();
    engine::Transform* from = startP.Get();
    engine::Transform* turn1 = endP.Get();
    engine::Transform* turn2 = rightPos.Get();
    engine::Transform* out = endPOut.Get();
    if (gift == nullptr || from == nullptr || turn1 == nullptr || turn2 == nullptr || out == nullptr) {
        // Without its path the gift cannot fly; an open panel nobody can see or tap would only block the maze.
        engine::Debug::LogWarning("GIFT: the flying gift's template lacks its gift or path points, closed");
        CloseGift();
        return;
    }
    isFlying_ = true;
    gift->gameObject()->SetActive(true);
    // Placed before the tweens are made, since they are given only their end values and run from
    // where the gift stands.
    gift->SetPosition(from->position());
    engine::Ref<UIGift_Rs> self{this};
    // Only the drift ends the flight by itself; the sequence has no completion handler.
    drift_ = engine::DOMoveY(gift, out->position().y, kFlightTime).SetEase(engine::Ease::Linear).OnComplete([self] {
        // Nobody caught it: it leaves unclaimed.
        if (UIGift_Rs* p = self.Get()) p->CloseGift();
    });
    engine::Transform* picture = niaoNodeChild.Get();
    if (picture != nullptr) picture->SetLocalEulerAngles(kFaceFirst);
    // The turns overlap the start of the next leg, so the zigzag ends together with the drift.
    const float leg2 = kLegTimes[0];
    // The legs start at 0, 3 and 6 s. The picture turns from 3.0 to 3.5 s and back from 6.0 to 6.5
    // s, while the gift is already moving on the new leg.
    const float leg3 = kLegTimes[0] + kLegTimes[1];
    mySequence =
        engine::Tweens::NewSequence()
            .Insert(0.0f, engine::DOMoveX(gift, turn1->position().x, kLegTimes[0]).SetEase(engine::Ease::Linear))
            .Insert(leg2, engine::DOMoveX(gift, turn2->position().x, kLegTimes[1]).SetEase(engine::Ease::Linear))
            .Insert(leg3, engine::DOMoveX(gift, out->position().x, kLegTimes[2]).SetEase(engine::Ease::Linear))
            .SetTarget(gift);
    // The turns are added apart from the legs, so a template without a picture still gets the full
    // zigzag.
    if (picture != nullptr) {
        mySequence.Insert(leg2, TurnPicture(picture, kFaceFirst, kFaceSecond, kTurnTime))
            .Insert(leg3, TurnPicture(picture, kFaceSecond, kFaceFirst, kTurnTime))
            .Insert(kFlightTime, TurnPicture(picture, kFaceFirst, kFaceSecond, kTurnTime));
    }
    if (isPaused_) {
        // Paused before the flight began (the draw opened in the first tenth of a second).
        drift_.Pause();
        mySequence.Pause();
    }
}

// Pauses are not counted: after two calls a single RestoreMove lets the gift fly again.
void UIGift_Rs::PauseMove() {
    if (isPaused_) return;
    isPaused_ = true;
    if (engine::Transform* gift = niaoNode.Get()) (void)engine::Tweens::PauseByTarget(gift);
    mySequence.Pause();
}

void UIGift_Rs::RestoreMove() {
    if (!isPaused_) return;
    // Before the flight has started, clearing the flag is what counts: StartMove then leaves the
    // new tweens running.
    isPaused_ = false;
    if (engine::Transform* gift = niaoNode.Get()) (void)engine::Tweens::PlayByTarget(gift);
    mySequence.Play();
}

void UIGift_Rs::CloseGift() {
    if (isClosed_) return;
    // Set before the tweens are killed and the panel is closed, so a call that comes back here
    // meanwhile returns at once.
    isClosed_ = true;
    isFlying_ = false;
    mySequence.Kill(false);
    drift_.Kill(false);
    // Closed by instance rather than by type, so it is this panel that goes.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(this);
}

void UIGift_Rs::OnDestroy() {
    // Closed by someone else (a scene change): the tweens must not outlive their panel.
    mySequence.Kill(false);
    drift_.Kill(false);
    UIBase::OnDestroy();
}

// ---- buttons -------------------------------------------------------------------------------------------------

void UIGift_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag != "niao") {
        UIBase::MyClick(btnTag, obj);
        return;
    }
    // A tap that lands after closing must not open a gift panel for a gift that has already left.
    if (isClosed_) return;
    UIManager* ui = UIManager::Instance();
    // The flying gift closes whether or not the gift panel opens, so one tap uses it up.
    if (ui == nullptr || ui->OpenUI(EUITYPE::UIGift2_Rs) == nullptr)
        engine::Debug::LogWarning("GIFT: the gift panel could not open, the flying gift closed without it");
    CloseGift();
}
