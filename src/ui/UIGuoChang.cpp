/*
 * Plays the covering and uncovering halves of a screen transition, each as a fade and a scale
 * tween started together. The scale tween's completion carries control onward: cover, the opener's
 * callback, Reveal, then closing.
 */
#include "ui/UIGuoChang.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIManager.h"

bool UIGuoChang::Init(const UIParams& param) {
    UIBase::Init(param);
    if (!UIParam::Expect(param, {UIParamKind::Callback}, "UIGuoChang")) return false;
    FindNodes();
    engine::Transform* img = maskImg.Get();
    engine::Image* bg = maskBg.Get();
    if (img == nullptr || bg == nullptr) {
        engine::Debug::LogError("UI: UIGuoChang template lacks maskImg or maskBg, not opened");
        return false;
    }
    // Copied out by value because it runs about a second later, when Init has long returned; the
    // dereference relies on Expect having passed.
    const UIParam::Callback cb = *param[0].AsCallback();
    img->localScale = engine::Vec3::One() * kMaskScale;
    bg->color = {0.0f, 0.0f, 0.0f, 0.0f};
    (void)engine::DOFade(bg, 1.0f, kCoverTime).SetEase(engine::Ease::OutSine);
    engine::Ref<UIGuoChang> self{this};
    (void)engine::DOScale(img, 0.0f, kCoverTime).SetEase(engine::Ease::OutSine).OnComplete([self, cb] {
        // The callback runs even when the panel has been destroyed meanwhile. The panel is looked
        // up only afterwards, since the callback itself may have closed it.
        if (cb) cb();
        if (UIGuoChang* p = self.Get()) p->Reveal();
    });
    return true;
}

void UIGuoChang::Reveal() {
    engine::Transform* img = maskImg.Get();
    engine::Image* bg = maskBg.Get();
    if (img == nullptr || bg == nullptr) return;
    (void)engine::DOFade(bg, 0.0f, kRevealTime).SetEase(engine::Ease::InSine).SetDelay(kGap);
    engine::Ref<UIGuoChang> self{this};
    (void)engine::DOScale(img, kMaskScale, kRevealTime).SetEase(engine::Ease::InSine).SetDelay(kGap).OnComplete([self] {
        if (UIGuoChang* p = self.Get()) p->CloseSelf();
    });
}

void UIGuoChang::Visit(engine::FieldVisitor& v) {
    UIBase::Visit(v);
    nodes_.Field(v, "maskImg", maskImg);
    nodes_.Field(v, "maskBg", maskBg);
}
