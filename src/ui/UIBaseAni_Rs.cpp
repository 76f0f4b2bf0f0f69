/*
 * Drives a pop-up's entrance as one tween sequence with looser tweens running beside it, and its
 * exit as tweens and delays counted from the same moment. The entrance sequence decides when the
 * isPlayAnction hold ends, when the caller's callback runs and when the state returns to idle. The
 * exit ends in a delayed step that closes the panel through UIManager. A level-progress bar shares
 * the level number between its opening fill and RunLoad. Deferred steps look the panel or node up
 * again through a Ref, since either may be gone by then.
 */
#include "ui/UIBaseAni_Rs.h"

#include "core/App_Rs.h"
#include "core/Format.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "engine/FieldVisitor.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletalAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIManager.h"

namespace {

// Adds the group when the object has none, so a template need not carry one to be faded.
engine::CanvasGroup* GroupOf(engine::GameObject* go) {
    auto* group = go->GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group : go->AddComponent<engine::CanvasGroup>();
}

void Deactivate(const engine::Ref<engine::Transform>& t) {
    if (engine::Transform* p = t.Get()) p->gameObject()->SetActive(false);
}

std::string Percent(float fill) {
    return GF::Format::Custom(fill * 100.0f, "0.") + "%";
}

}  // namespace

// Without game data the level comes from the saved preference, or 0 when nothing was saved.
int UIBaseAni_Rs::Level() const {
    return App_Rs::gameData != nullptr ? App_Rs::gameData->level() : engine::PlayerPrefs::GetInt("Level", 0);
}

void UIBaseAni_Rs::OnEnter() {
    UIBase::OnEnter();
    OpenAni({});
}

// The tweens that run beside the sequence have their own objects as targets, so they end with the panel;
// the sequence has the panel as target. The hold on isPlayAnction is released by the sequence step, or by
// OnDisable/OnDestroy when the panel goes first.
void UIBaseAni_Rs::OpenAni(std::function<void()> cb) {
    FindNodes();
    RaiseAnction();
    aniState_ = "entering";
    const int level = Level();
    // Appended steps run one after another. With every field set, the title ends at 0.6 s and the
    // hold is released there, the main button ends at 1.8 s and cb runs, and the second button
    // ends at 3.0 s.
    engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(this);
    engine::Ref<UIBaseAni_Rs> self{this};

    if (engine::Image* m = mask.Get()) {
        m->color = {0.0f, 0.0f, 0.0f, 0.0f};
        (void)engine::DOFade(m, kMaskAlpha, kMaskFade);
    }
    FadeParticles(0.0f, kParticleAlpha, kMaskFade, true);
    if (engine::Transform* t = title.Get()) {
        engine::CanvasGroup* group = GroupOf(t->gameObject());
        group->alpha = 0.0f;
        t->localScale = engine::Vec3::One() * kTitleScale;
        (void)engine::DOFade(group, 1.0f, kTitleTime);
        seq.Append(engine::DOScale(t, 1.0f, kTitleTime).SetEase(engine::Ease::OutElastic));
    }
    // Scale zero hides the body until the title has landed; it then jumps to 0.4 and grows. That
    // tween is started inside a callback, not appended, so the buttons begin growing without
    // waiting for its full second.
    if (engine::Transform* c = content.Get()) {
        c->localScale = {};
        engine::Ref<engine::Transform> body{c};
        seq.AppendCallback([body] {
            if (engine::Transform* b = body.Get()) {
                b->localScale = engine::Vec3::One() * kContentStart;
                (void)engine::DOScale(b, 1.0f, kContentTime).SetEase(engine::Ease::OutElastic);
            }
        });
    }
    // Placed before the button steps so the hold does not last through their growth. With no title
    // it is released as soon as the sequence starts.
    seq.AppendCallback([self] {
        if (UIBaseAni_Rs* p = self.Get()) p->LowerAnction();
    });
    if (engine::Transform* l = loadTrans.Get()) {
        // The opening fill counts the levels done in the current group of three: level 7 gives 7 %
        // 3 = 1, one third, and level 9 gives an empty bar. The indicator grows beside the
        // sequence and delays nothing in it.
        ShowLoad(static_cast<float>(level % 3) / 3.0f);
        l->localScale = {};
        (void)engine::DOScale(l, 1.0f, kLoadTime).SetEase(engine::Ease::OutElastic);
    }
    if (engine::Transform* b = doubleBtn.Get()) {
        b->localScale = {};
        seq.Append(engine::DOScale(b, 1.0f, kButtonTime).SetEase(engine::Ease::OutElastic));
    }
    // Queued even when there is no main button; cb then follows the release of the hold directly.
    seq.AppendCallback([cb = std::move(cb)] {
        if (cb) cb();
    });
    if (engine::Transform* b = nothanksBtn.Get()) {
        b->localScale = {};
        seq.Append(engine::DOScale(b, 1.0f, kButtonTime).SetEase(engine::Ease::OutElastic));
    }
    seq.OnComplete([self] {
        // CloseAni may have set "exiting" while the sequence was still running, and that state
        // must not be overwritten.
        if (UIBaseAni_Rs* p = self.Get(); p != nullptr && std::string_view(p->aniState_) == "entering")
            p->aniState_ = "idle";
    });
}

// Times count from the call: the body shrinks until 0.4 s, the fade runs from 0.2 to 0.4 s,
// arrList goes off at 0.3 s and the close comes at 0.45 s. Lengthening a tween past the close
// delay would cut it short.
void UIBaseAni_Rs::CloseAni(std::function<void()> cb) {
    FindNodes();
    RaiseAnction();
    aniState_ = "exiting";
    engine::CanvasGroup* group = GroupOf(gameObject());
    (void)engine::DOFade(group, 0.0f, kExitFade).SetDelay(kExitFadeDelay);
    engine::Ref<UIBaseAni_Rs> self{this};
    SetDelay(
        [self] {
            if (UIBaseAni_Rs* p = self.Get()) p->SetArrListActive(false);
        },
        kExitArrListDelay);
    Deactivate(title);
    Deactivate(doubleBtn);
    Deactivate(loadTrans);
    Deactivate(nothanksBtn);
    if (engine::Transform* c = content.Get())
        (void)engine::DOScale(c, kExitContentScale, kExitContentTime).SetEase(engine::Ease::InBack, kExitBackOvershoot);
    // The -1 is never applied because setStart is false; the fade starts from whatever tint the
    // particles have now.
    FadeParticles(-1.0f, 0.0f, kExitContentTime, false);
    SetDelay(
        [self, cb = std::move(cb)] {
            UIBaseAni_Rs* p = self.Get();
            if (p == nullptr) return;
            if (UIManager* m = UIManager::Instance()) m->CloseUI(p);
            p->LowerAnction();
            // Ends a RunLoad fill that may still be moving the bar, before the callback takes
            // over.
            if (p->loadTrans) engine::Tweens::KillByTarget(p->loadBar.Get());
            if (cb) cb();
        },
        kExitCloseDelay);
}

// Fades the tint alpha of each particle system under liZi with its own tween. The from value is
// written only with setStart; otherwise the tween reads its start from the system.
void UIBaseAni_Rs::FadeParticles(float from, float to, float duration, bool setStart) {
    engine::GameObject* holder = liZi.Get();
    if (holder == nullptr) return;
    std::vector<engine::ParticleSystem*> systems;
    holder->GetComponentsInChildren<engine::ParticleSystem>(systems, false);
    for (engine::ParticleSystem* ps : systems) {
        if (setStart) ps->startColor.a = from;
        engine::Ref<engine::ParticleSystem> ref{ps};
        (void)engine::Tweens::To([ref] { return ref.Get() != nullptr ? ref->startColor.a : 0.0f; },
                                 [ref](float a) {
                                     if (engine::ParticleSystem* p = ref.Get()) p->startColor.a = a;
                                 },
                                 to, duration)
            .SetTarget(ps);
    }
}

// The bar and the percentage label are updated independently, so either may be missing. The label
// must stay child 2 of loadTrans.
void UIBaseAni_Rs::ShowLoad(float fill) {
    if (engine::Image* bar = loadBar.Get()) bar->SetFillAmount(fill);
    engine::Transform* l = loadTrans.Get();
    engine::Transform* label = l != nullptr ? l->GetChild(2) : nullptr;
    if (auto* text = label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr)
        text->text = Percent(fill);
}

void UIBaseAni_Rs::RunLoad() {
    FindNodes();
    engine::Image* bar = loadBar.Get();
    if (bar == nullptr || !loadTrans) return;
    // The target is one third past the opening fill: level 7 goes from 1/3 to 2/3, level 8 from
    // 2/3 to 3/3, which is exactly 1 and counts as full. The level is read again here, so raising
    // it between OpenAni and this call would move the bar by more than one third or send it
    // backwards.
    const float target = static_cast<float>(Level() % 3 + 1) / 3.0f;
    const bool isFull = target >= 1.0f;
    engine::Ref<UIBaseAni_Rs> self{this};
    engine::Ref<engine::Image> barRef{bar};
    (void)engine::DOFillAmount(bar, target, kRunLoadTime)
        .OnUpdate([self, barRef] {
            UIBaseAni_Rs* p = self.Get();
            engine::Image* b = barRef.Get();
            // Passing the tweened fill back through ShowLoad keeps the percentage in step with the
            // bar.
            if (p != nullptr && b != nullptr) p->ShowLoad(b->fillAmount);
        })
        .OnComplete([self, isFull] {
            UIBaseAni_Rs* p = self.Get();
            if (p == nullptr) return;
            if (!isFull) {
                PlayEffect(MusicEnum::jindutiao);
                return;
            }
            // Only a full bar plays the art on child 1, once and without looping; a partial one
            // has just its sound.
            engine::Transform* l = p->loadTrans.Get();
            engine::Transform* art = l != nullptr ? l->GetChild(1) : nullptr;
            if (auto* anim = art != nullptr ? art->gameObject()->GetComponent<engine::SkeletalAnimation>() : nullptr)
                anim->SetAnimation(0, "animation", false);
            PlayEffect(MusicEnum::jindutiaoman);
        });
}

void UIBaseAni_Rs::Visit(engine::FieldVisitor& v) {
    UIBase::Visit(v);
    nodes_.Field(v, "content", content);
    nodes_.Field(v, "title", title);
    nodes_.Field(v, "mask", mask);
    nodes_.Field(v, "doubleBtn", doubleBtn);
    nodes_.Field(v, "nothanksBtn", nothanksBtn);
    nodes_.Field(v, "liZi", liZi);
    nodes_.Field(v, "loadTrans", loadTrans);
    nodes_.Field(v, "loadBar", loadBar);
}
