/*
 * Plays a full-screen panel's entrance and exit by pairing a fade of the whole panel with a scale
 * of its body. Both directions raise the isPlayAnction hold first and give it back in a shared
 * finish step, which also runs the caller's callback. The delayed steps keep a Ref to the panel
 * and stop quietly if it has gone.
 */
#include "ui/UIBaseAniFull_Rs.h"

#include "engine/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIManager.h"

namespace {

engine::CanvasGroup* GroupOfFull(engine::GameObject* go) {
    auto* group = go->GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group : go->AddComponent<engine::CanvasGroup>();
}

}  // namespace

void UIBaseAniFull_Rs::OnEnter() {
    UIBase::OnEnter();
    OpenAni({});
}

void UIBaseAniFull_Rs::OpenAni(std::function<void()> cb) {
    FindNodes();
    SetArrListActive(false);
    RaiseAnction();
    aniState_ = "entering";
    // Cleared now, not in the delayed step, so the panel does not show at full opacity before the
    // fade begins.
    GroupOfFull(gameObject())->alpha = 0.0f;
    engine::Ref<UIBaseAniFull_Rs> self{this};
    SetDelay(
        [self, cb = std::move(cb)] {
            UIBaseAniFull_Rs* p = self.Get();
            if (p == nullptr) return;
            auto finish = [self, cb] {
                UIBaseAniFull_Rs* q = self.Get();
                if (q == nullptr) return;
                q->LowerAnction();
                q->aniState_ = "idle";
                q->SetArrListActive(true);
                if (cb) cb();
            };
            engine::Tween fade = engine::DOFade(GroupOfFull(p->gameObject()), 1.0f, kFadeTime);
            engine::Transform* c = p->content.Get();
            if (c == nullptr) {
                // One tween alone carries finish, so it runs once: the fade without a body,
                // otherwise the scale, which lasts equally long.
                fade.OnComplete(finish);
                return;
            }
            c->localScale = engine::Vec3::One() * kEnterScale;
            (void)engine::DOScale(c, 1.0f, kFadeTime).SetEase(engine::Ease::OutBounce).OnComplete(finish);
        },
        0.0f);
}

void UIBaseAniFull_Rs::CloseAni(std::function<void()> cb) {
    FindNodes();
    SetArrListActive(false);
    RaiseAnction();
    aniState_ = "exiting";
    engine::Ref<UIBaseAniFull_Rs> self{this};
    auto finish = [self, cb = std::move(cb)] {
        UIBaseAniFull_Rs* p = self.Get();
        if (p == nullptr) return;
        // The panel is still used after CloseUI, so this order relies on the object outliving that
        // call. The callback comes last and finds the close already requested.
        if (UIManager* m = UIManager::Instance()) m->CloseUI(p);
        p->LowerAnction();
        if (cb) cb();
    };
    engine::Tween fade = engine::DOFade(GroupOfFull(gameObject()), 0.0f, kFadeTime);
    engine::Transform* c = content.Get();
    if (c == nullptr) {
        fade.OnComplete(finish);
        return;
    }
    (void)engine::DOScale(c, kExitScale, kFadeTime).SetEase(engine::Ease::Linear).OnComplete(finish);
}

void UIBaseAniFull_Rs::Visit(engine::FieldVisitor& v) {
    UIBase::Visit(v);
    nodes_.Field(v, "content", content);
}
