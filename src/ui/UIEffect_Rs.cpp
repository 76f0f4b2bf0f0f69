/*
 * Plays reward feedback: icons that scatter and fly into a balance counter, cards that fly to a
 * card node, and text tips that rise and vanish. An effect settles its target and any credit
 * first, then raises the isPlayAnction count and hands shared state to tween callbacks. The last
 * landing pulses the target, gives the counter and holder back, runs the caller's callback and
 * only then lowers the count. Without a target the same closing steps run one frame later through
 * a routine. Tips stand apart: they touch neither the count nor the lists of lifted nodes.
 */
#include "ui/UIEffect_Rs.h"

#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"
#include "ui/UIGameTop_Rs.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <memory>

// Sections: state, set-up, targets, bursts, cards, tips

// ---- state ---------------------------------------------------------------------------------------------------

// The icons of one burst share this state; it lives as long as the last tween callback that holds it.
struct UIEffect_Rs::Burst {
    bool isDiamond = true;
    engine::Ref<engine::Transform> holder;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> landIcon;  // the target's child 0
    engine::Ref<engine::Text> countText;
    // Balance before this burst; the landings count up from here to fromCount + addCount.
    double fromCount = 0.0;
    double addCount = 0.0;
    // At least 1, because the landing of index count - 1 is what ends the burst.
    int count = 0;
    // EndBurst moves it out and clears it before the call, so it runs once.
    std::function<void()> cb;
};

// Shared by the landing callbacks of one card effect; the callback that brings pending to zero
// ends the flight.
struct UIEffect_Rs::Flight {
    engine::Ref<engine::Transform> target;
    int pending = 0;  // cards still in the air
    std::function<void()> cb;
};

// Spreads the gain over count - 1 steps, because the first icon still shows the old balance. From
// 100 with 60 added and 6 icons, indexes 0 to 5 give 100, 112, 124, 136, 148 and 160.
double CountStepValue(double fromCount, double addCount, int index, int count) {
    // A single icon has no steps to share the gain over, and the division below would be by zero.
    if (count < 2) return fromCount + addCount;
    return fromCount + addCount * static_cast<double>(index) / static_cast<double>(count - 1);
}

namespace {

// Takes a null node, so a caller can pass a lookup result straight in and test only the text.
engine::Text* FirstText(engine::Transform* node) {
    return node != nullptr ? node->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// Stop comes before Play so that landings close together each restart the burst of particles
// instead of leaving a running one as it is.
void RestartParticles(engine::Transform* target) {
    if (target == nullptr) return;
    if (auto* ps = target->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
        ps->Stop();
        ps->Play();
    }
}

// The landing pulse every effect ends with.
engine::Sequence Pulse(engine::Transform* target) {
    // Grows to 1.1 in 0.2 s and settles at 1.0 in 0.1 s. The sequence is returned so the caller
    // can append its end step, which then runs 0.3 s after the last landing.
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::DOScale(target, 1.1f, 0.2f)).Append(engine::DOScale(target, 1.0f, 0.1f));
    return seq;
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------

void UIEffect_Rs::Visit(engine::FieldVisitor& v) {
    // The strings are the keys the template is read by, so they must stay as spelled there. Plain
    // numbers go straight to the visitor; node paths go through nodes_, which fills the
    // references.
    UIBase::Visit(v);
    v.Field("zuanShiCount", zuanShiCount);
    v.Field("jinBiCount", jinBiCount);
    nodes_.Field(v, "zuanShiEfParent", zuanShiEfParent);
    nodes_.Field(v, "jinBiParent", jinBiParent);
    nodes_.Field(v, "tragetContent", tragetContent);
    nodes_.Field(v, "strTipContent", strTipContent);
    v.Field("flyTime", flyTime);
    v.Field("flyStagger", flyStagger);
}

// Both icon holders start hidden; UseHolder shows one when a burst begins and ReleaseHolder hides
// it after its last user.
void UIEffect_Rs::OnEnter() {
    UIBase::OnEnter();
    if (auto* t = zuanShiEfParent.Get()) t->gameObject()->SetActive(false);
    if (auto* t = jinBiParent.Get()) t->gameObject()->SetActive(false);
}

// ---- targets -------------------------------------------------------------------------------------------------

namespace {

// "Open" means shown in its layer: a parked top bar keeps its nodes but must not receive a flight.
template <class T>
T* OpenPanel(EUITYPE type) {
    // With no manager the panel stays null, and the test below stops there before it touches ui.
    UIManager* ui = UIManager::Instance();
    T* panel = ui != nullptr ? ui->GetCom<T>(type) : nullptr;
    if (panel == nullptr || !ui->UIHadInVisibleList(panel) || !panel->gameObject()->activeInHierarchy()) return nullptr;
    return panel;
}

}  // namespace

UIEffect_Rs* UIEffect_Rs::Opened() {
    UIManager* ui = UIManager::Instance();
    return ui != nullptr ? ui->GetCom<UIEffect_Rs>(EUITYPE::UIEffect_Rs) : nullptr;
}

// Prefers the withdraw panel and returns the parent of its text, since a burst needs the whole
// counter node: it lifts it, pulses it and reads its child 0. An open withdraw panel without such
// a text falls through to the top bar.
engine::Transform* UIEffect_Rs::FindZuanShiTarget() {
    // The withdraw panel's diamond text is found by name, so its own class is not needed here.
    if (UIBase* withdraw = OpenPanel<UIBase>(EUITYPE::UIWithdraw_Rs)) {
        std::vector<engine::Text*> texts;
        withdraw->gameObject()->GetComponentsInChildren<engine::Text>(texts, true);
        for (engine::Text* text : texts) {
            if (text->gameObject()->name() == "zuanShi") return text->transform()->parent();
        }
    }
    if (auto* top = OpenPanel<UIGameTop_Rs>(EUITYPE::UIGameTop_Rs)) return top->zuanShiNode.Get();
    return nullptr;
}

engine::Transform* UIEffect_Rs::FindJinBiTarget() {
    auto* top = OpenPanel<UIGameTop_Rs>(EUITYPE::UIGameTop_Rs);
    return top != nullptr ? top->jinBiNode.Get() : nullptr;
}

engine::Transform* UIEffect_Rs::FindCardTarget() {
    auto* top = OpenPanel<UIGameTop_Rs>(EUITYPE::UIGameTop_Rs);
    return top != nullptr ? top->cardNode.Get() : nullptr;
}

// Keeps one entry per lifted counter. A second effect on the same counter only adds a user: by
// then the counter's parent is tragetContent, and recording that would lose the way home.
void UIEffect_Rs::LiftTarget(engine::Transform* target) {
    for (Lift& lift : lifts_) {
        if (lift.node == target->Id()) {
            ++lift.users;
            return;
        }
    }
    // The parent is stored before SetParent changes it.
    lifts_.push_back(Lift{target->Id(), engine::Ref<engine::Transform>{target->parent()}, 1});
    if (engine::Transform* content = tragetContent.Get()) target->SetParent(content, true);
}

// Matches by id, so the entry can be found and removed even when the counter itself no longer
// exists. Two overlapping bursts give users = 2: the first call leaves 1 and returns, the second
// puts the counter back.
void UIEffect_Rs::DropTarget(const engine::Ref<engine::Transform>& target) {
    const auto it = std::find_if(lifts_.begin(), lifts_.end(), [&](const Lift& l) { return l.node == target.Id(); });
    if (it == lifts_.end() || --it->users > 0) return;
    // Copied out because erase destroys the entry that holds it.
    const engine::Ref<engine::Transform> parent = it->parent;
    lifts_.erase(it);
    engine::Transform* node = target.Get();
    if (node == nullptr) return;
    if (engine::Transform* p = parent.Get(); p != nullptr && !p->gameObject()->IsDestroying()) {
        node->SetParent(p, true);
        return;
    }
    // Its panel closed during the flight: left here, the counter would float over every later screen.
    engine::Object::Destroy(node->gameObject());
}

// Counts users like LiftTarget, but moves nothing, so the entry has no parent. The holder is
// activated on each call, not just the first.
void UIEffect_Rs::UseHolder(engine::Transform* holder) {
    holder->gameObject()->SetActive(true);
    for (Lift& h : holders_) {
        if (h.node == holder->Id()) {
            ++h.users;
            return;
        }
    }
    holders_.push_back(Lift{holder->Id(), {}, 1});
}

// Hides the holder only for its last user, so a burst that ends early does not hide the icons of
// one still flying. A holder with no entry is left alone.
void UIEffect_Rs::ReleaseHolder(const engine::Ref<engine::Transform>& holder) {
    const auto it =
        std::find_if(holders_.begin(), holders_.end(), [&](const Lift& h) { return h.node == holder.Id(); });
    if (it == holders_.end() || --it->users > 0) return;
    holders_.erase(it);
    if (engine::Transform* h = holder.Get()) h->gameObject()->SetActive(false);
}

// Raises the count at once rather than in the routine, so the effect already counts as playing
// during the frame of waiting.
void UIEffect_Rs::CallBackNextFrame(std::function<void()> cb, bool refreshDiamonds) {
    RaiseAnction();
    StartCoroutine(NextFrameRoutine(std::move(cb), refreshDiamonds));
}

// Takes cb by value, so the coroutine keeps its own copy after the caller has returned.
engine::Routine UIEffect_Rs::NextFrameRoutine(std::function<void()> cb, bool refreshDiamonds) {
    // The caller finishes its own step first, as it would while icons fly.
    co_await engine::NextFrame{};
    // The callback runs before the count is lowered: an effect it starts raises its own count
    // first, and the total does not touch zero between the two.
    if (cb) cb();
    LowerAnction();
    if (refreshDiamonds) WZManage_Rs::RefreshAllDiamondStr();
}

// ---- bursts --------------------------------------------------------------------------------------------------

void UIEffect_Rs::AddZuanShiEffect(engine::Vec3 fromWordP, float addCount, std::function<void()> cb, bool isFast) {
    // Read before the credit; afterwards the counter would start at the new balance and count past
    // it.
    const double fromCount = WZManage_Rs::Data().zuanShi;
    WZManage_Rs::CreditZuanShi(addCount);
    PlayZuanShiBurst(fromWordP, fromCount, addCount, std::move(cb), isFast);
}

// The caller has credited already, so the start is worked back from the balance: at 160 with 60
// added the counter runs from 100 to 160.
void UIEffect_Rs::ShowZuanShiEffect(engine::Vec3 fromWordP, float addCount, std::function<void()> cb, bool isFast) {
    const double fromCount = WZManage_Rs::Data().zuanShi - WZManage_Rs::DecimalValue(addCount);
    PlayZuanShiBurst(fromWordP, fromCount, addCount, std::move(cb), isFast);
}

void UIEffect_Rs::PlayZuanShiBurst(engine::Vec3 fromWordP, double fromCount, float addCount, std::function<void()> cb,
                                   bool isFast) {
    engine::Transform* target = FindZuanShiTarget();
    if (target == nullptr) {
        // The reward is the player's whether or not a counter is there to show it (the economy may have
        // switched off mid-reward); only the flight is skipped, and the level end goes on.
        engine::Debug::LogError("没获取到钻石节点");
        CallBackNextFrame(std::move(cb), true);
        return;
    }
    if (!isFast) PlayEffect(MusicEnum::diamond_get);
    // Range excludes its upper bound, so icons scatter to x -180 to 179 and, with the shift of
    // -180, y -280 to -81 relative to the holder, which puts them all below the start point.
    const Kind kind{zuanShiEfParent.Get(), zuanShiCount, -180, 180, -100, 100, -180.0f, true};
    PlayBurst(kind, target, fromWordP, fromCount, WZManage_Rs::DecimalValue(addCount), std::move(cb), isFast);
}

void UIEffect_Rs::AddJinBiEffect(engine::Vec3 fromWordP, float addCount, std::function<void()> cb, bool isFast) {
    const double fromCount = WZManage_Rs::Data().jinBi;
    engine::Transform* target = FindJinBiTarget();
    // Credited before the target is tested, so the coins count even when there is no counter to
    // fly to.
    WZManage_Rs::CreditJinBi(addCount);
    if (target == nullptr) {
        engine::Debug::LogError("没获取到金币节点");
        CallBackNextFrame(std::move(cb), false);
        return;
    }
    if (!isFast) PlayEffect(MusicEnum::diamond_get);
    // No vertical shift for coins: they scatter around the start point, -100 to 99 on both axes.
    const Kind kind{jinBiParent.Get(), jinBiCount, -100, 100, -100, 100, 0.0f, false};
    PlayBurst(kind, target, fromWordP, fromCount, WZManage_Rs::DecimalValue(addCount), std::move(cb), isFast);
}

// Grows the holder until the index exists: with one child, index 3 makes three copies and returns
// the last. Later bursts find those children and clone nothing. Null means that there is no model
// or that cloning failed.
engine::Transform* UIEffect_Rs::IconAt(engine::Transform* holder, int index) {
    engine::Transform* model = holder->GetChild(0);
    if (model == nullptr) return nullptr;
    while (holder->childCount() < index + 1) {
        engine::GameObject* copy = engine::PrefabLoader::Clone(*model->gameObject(), holder);
        if (copy == nullptr) return nullptr;
        copy->SetName(model->gameObject()->name());
    }
    return holder->GetChild(index);
}

// Runs in two stages per icon: a scatter around the start point, then a staggered flight to the
// counter. With 6 icons and the default times the last one lands after 1.0 + 0.25 + 0.5 = 1.75 s,
// or 0.95 s when isFast shortens the scatter to 0.2 s.
void UIEffect_Rs::PlayBurst(const Kind& kind, engine::Transform* target, engine::Vec3 fromWordP, double fromCount,
                            double addCount, std::function<void()> cb, bool isFast) {
    RaiseAnction();
    auto burst = std::make_shared<Burst>();
    burst->isDiamond = kind.isDiamond;
    burst->holder = kind.holder;
    burst->target = target;
    burst->landIcon = target->GetChild(0);
    burst->fromCount = fromCount;
    burst->addCount = addCount;
    // A count of 0 would start no icon, so nothing would reach EndBurst and the isPlayAnction
    // count would stay raised.
    burst->count = std::max(1, kind.count);
    burst->cb = std::move(cb);
    // Done before any flight so that the landing position is read from the counter in its lifted
    // place. EndBurst undoes it on both ways out of this method.
    LiftTarget(target);
    burst->countText = FirstText(target);
    engine::Transform* holder = kind.holder;
    if (holder == nullptr || holder->GetChild(0) == nullptr) {
        // UseHolder has not run for this burst, so the reference is cleared; otherwise EndBurst
        // would release a use that belongs to another burst on the same holder.
        burst->holder = {};
        engine::Debug::LogWarning("EFFECT: " + gameObject()->name() +
                                  " has no icon model for the burst, counted at once");
        EndBurst(burst);
        return;
    }
    UseHolder(holder);
    holder->SetPosition(fromWordP);
    const float scatter = isFast ? 0.2f : 1.0f;
    // The tweens can outlast the overlay, so their callbacks hold a reference and do nothing once
    // it is gone.
    const engine::Ref<UIEffect_Rs> self{this};
    for (int i = 0; i < burst->count; ++i) {
        engine::Transform* icon = IconAt(holder, i);
        if (icon == nullptr) {
            // A missing icon counts as landed at once, because the burst ends through the landing
            // of its last index.
            LandIcon(burst, i);
            continue;
        }
        icon->gameObject()->SetActive(true);
        icon->SetPosition(holder->position());  // local zero, for plain and UI transforms alike
        const engine::Vec3 offset{static_cast<float>(engine::Random::Range(kind.xMin, kind.xMax)),
                                  static_cast<float>(engine::Random::Range(kind.yMin, kind.yMax)) + kind.yShift, 0.0f};
        const engine::Ref<engine::Transform> iconRef{icon};
        // The landing step is built here and moved into the flight, so the frames the icons fly in allocate
        // nothing (a closure of this size does not fit in std::function's own storage).
        std::function<void()> landed = [self, burst, i] {
            if (auto* p = self.Get()) p->LandIcon(burst, i);
        };
        engine::DOLocalMove(icon, offset, scatter)
            .OnComplete([self, burst, iconRef, i, landed = std::move(landed)]() mutable {
                UIEffect_Rs* panel = self.Get();
                engine::Transform* flying = iconRef.Get();
                if (panel == nullptr || flying == nullptr) return;
                // The landing point is looked up after the scatter, so a counter that moved
                // meanwhile is still hit. Without a child 0 the counter itself is the goal;
                // without a counter the icon stays where it is and still lands.
                engine::Transform* land = burst->landIcon.Get();
                if (land == nullptr) land = burst->target.Get();
                const engine::Vec3 to = land != nullptr ? land->position() : flying->position();
                engine::DOMove(flying, to, panel->flyTime)
                    .SetEase(engine::Ease::OutQuart)
                    .SetDelay(panel->flyStagger * static_cast<float>(i))
                    .OnComplete(std::move(landed));
            });
    }
}

// Hides the icon for reuse and steps the counter. Each node is checked on its own, so a closed
// panel costs only the display and the burst still reaches its end.
void UIEffect_Rs::LandIcon(const std::shared_ptr<Burst>& burst, int index) {
    if (engine::Transform* holder = burst->holder.Get()) {
        if (engine::Transform* icon = holder->GetChild(index)) icon->gameObject()->SetActive(false);
    }
    const double shown = CountStepValue(burst->fromCount, burst->addCount, index, burst->count);
    if (engine::Text* text = burst->countText.Get()) {
        text->text = burst->isDiamond ? WZManage_Rs::GetDiamondBalanceStr(shown)
                                      : WZManage_Rs::GetJinBiStr(static_cast<float>(shown));
    }
    PlayEffect(MusicEnum::diamond_reach);
    RestartParticles(burst->target.Get());
    // Only the last index goes on to the pulse and the end of the burst.
    if (index != burst->count - 1) return;
    engine::Transform* target = burst->target.Get();
    // With no counter left there is nothing to pulse, and the end step must not depend on it.
    if (target == nullptr) {
        EndBurst(burst);
        return;
    }
    const engine::Ref<UIEffect_Rs> self{this};
    Pulse(target).AppendCallback([self, burst] {
        if (auto* p = self.Get()) p->EndBurst(burst);
    });
}

// Counter and holder are given back before the callback, so a burst started from it lifts and
// shows them afresh.
void UIEffect_Rs::EndBurst(const std::shared_ptr<Burst>& burst) {
    DropTarget(burst->target);
    ReleaseHolder(burst->holder);
    // Each burst counts from its own start, so with overlapping ones the last text may differ from
    // the balance; the real value is written here. Diamonds get theirs from the refresh at the
    // end.
    if (!burst->isDiamond) {
        if (engine::Text* text = burst->countText.Get())
            text->text = WZManage_Rs::GetJinBiStr(WZManage_Rs::Data().jinBi);
    }
    const std::function<void()> cb = std::move(burst->cb);
    burst->cb = nullptr;
    if (cb) cb();
    // Comes after the callback for the same reason as in NextFrameRoutine.
    LowerAnction();
    if (burst->isDiamond) WZManage_Rs::RefreshAllDiamondStr();
}

// ---- cards ---------------------------------------------------------------------------------------------------

void UIEffect_Rs::AddCardEffect(const std::vector<engine::Ref<engine::Transform>>& arrCard, std::function<void()> cb) {
    engine::Transform* target = FindCardTarget();
    if (target == nullptr) {
        engine::Debug::LogError("没有找到卡牌节点");
        CallBackNextFrame(std::move(cb), false);
        return;
    }
    // References whose card is gone are dropped first, so pending counts just the cards that will
    // fly.
    std::vector<engine::Transform*> cards;
    for (const auto& ref : arrCard)
        if (engine::Transform* card = ref.Get()) cards.push_back(card);
    if (cards.empty()) {
        // Nothing to fly; the chain that waits on the callback must not stall.
        CallBackNextFrame(std::move(cb), false);
        return;
    }
    RaiseAnction();
    auto flight = std::make_shared<Flight>();
    flight->target = target;
    flight->pending = static_cast<int>(cards.size());
    flight->cb = std::move(cb);
    LiftTarget(target);
    // Read once, after the lift; all cards fly to this same point.
    const engine::Vec3 to = target->position();
    const engine::Ref<UIEffect_Rs> self{this};
    for (engine::Transform* card : cards) {
        const engine::Ref<engine::Transform> cardRef{card};
        const engine::Ref<engine::Transform> home{card->parent()};
        // The card leaves its own parent for the flight and returns to it, hidden, on landing.
        // Scale and move both take 0.5 s, so it reaches 0.4 as it arrives.
        card->SetParent(transform(), true);
        engine::DOScale(card, 0.4f, 0.5f);
        engine::DOMove(card, to, 0.5f).OnComplete([self, flight, cardRef, home] {
            UIEffect_Rs* panel = self.Get();
            if (panel == nullptr) return;
            PlayEffect(MusicEnum::skin_reach);
            if (engine::Transform* c = cardRef.Get()) {
                if (engine::Transform* h = home.Get()) c->SetParent(h, true);
                c->gameObject()->SetActive(false);
            }
            // Counted outside the card check, so a card destroyed on the way does not keep the
            // flight open.
            if (--flight->pending == 0) panel->EndCardFlight(flight);
        });
    }
}

void UIEffect_Rs::EndCardFlight(const std::shared_ptr<Flight>& flight) {
    const engine::Ref<UIEffect_Rs> self{this};
    // One closing step for both ways out: after the pulse, or directly when the target is gone.
    auto finish = [self, flight] {
        UIEffect_Rs* panel = self.Get();
        if (panel == nullptr) return;
        panel->DropTarget(flight->target);
        const std::function<void()> cb = std::move(flight->cb);
        flight->cb = nullptr;
        if (cb) cb();
        panel->LowerAnction();
    };
    engine::Transform* target = flight->target.Get();
    if (target == nullptr) {
        finish();
        return;
    }
    Pulse(target).AppendCallback(finish);
}

// ---- tips ----------------------------------------------------------------------------------------------------

void UIEffect_Rs::ShowStrTip(const std::string& str) {
    engine::Transform* content = strTipContent.Get();
    if (content == nullptr || content->GetChild(0) == nullptr) {
        engine::Debug::LogWarning("EFFECT: no tip model in " + gameObject()->name() + ", tip '" + str + "' not shown");
        return;
    }
    engine::Transform* tip = nullptr;
    // A hidden child is a tip that has finished, so it is taken first; a new copy is made only
    // while all the others are showing.
    for (int i = 0; i < content->childCount() && tip == nullptr; ++i) {
        if (!content->GetChild(i)->gameObject()->activeSelf()) tip = content->GetChild(i);
    }
    if (tip == nullptr) {
        engine::GameObject* copy = engine::PrefabLoader::Clone(*content->GetChild(0)->gameObject(), content);
        if (copy == nullptr) return;
        tip = copy->transform();
    }
    if (engine::Text* text = FirstText(tip)) text->text = Localization::GetValue(str);
    tip->SetAsLastSibling();
    tip->gameObject()->SetActive(true);
    // Ends tweens still bound to this tip before its scale and place are reset. SetTarget below
    // binds the new sequence to the tip so that this call can find it next time.
    engine::Tweens::KillByTarget(tip);
    tip->localScale = engine::Vec3{0.0f, 0.0f, 0.0f};
    tip->SetPosition(content->TransformPoint(engine::Vec3{0.0f, 150.0f, 0.0f}));
    const engine::Ref<engine::Transform> tipRef{tip};
    engine::Sequence seq = engine::Tweens::NewSequence();
    // The tip shows for 0.5 + 0.8 + 0.5 = 1.8 s: it pops in, waits, then rises by 200 from where
    // it stands. Hiding it at the end frees it for the next call.
    seq.Append(engine::DOScale(tip, 1.0f, 0.5f).SetEase(engine::Ease::OutBack))
        .AppendInterval(0.8f)
        .Append(engine::DOLocalMoveY(tip, 200.0f, 0.5f).SetRelative().SetEase(engine::Ease::Linear))
        .AppendCallback([tipRef] {
            if (auto* t = tipRef.Get()) t->gameObject()->SetActive(false);
        })
        .SetTarget(tip);
}
