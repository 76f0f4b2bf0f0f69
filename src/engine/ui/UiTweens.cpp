/*
 * Builds tweens that animate one widget property through a getter and a setter lambda. Each
 * shortcut checks the pointer, hands both lambdas to Tweens::To and ties the tween to the widget
 * with SetTarget. The lambdas hold a Ref and look it up on each call, so once the widget is gone
 * reads give a default and writes do nothing.
 */
#include "engine/ui/UiTweens.h"

#include "engine/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// Takes a void pointer so one check serves the different widget types; on false the caller returns
// an empty Tween.
bool Present(const void* target, const char* call) {
    if (target != nullptr) return true;
    Debug::LogWarning(std::string("TWEEN: ") + call + " on a missing widget, ignored");
    return false;
}
}  // namespace

Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    if (!Present(graphic, "DOFade")) return {};
    Ref<Graphic> ref{graphic};
    return Tweens::To(
               [ref] {
                   auto* g = ref.Get();
                   return g != nullptr ? g->color.a : 0.0f;
               },
               [ref](float a) {
                   // Writes the graphic's own colour, not the tint that Toggle uses, so a
                   // checkmark hidden by tint alpha 0 stays hidden during a fade.
                   if (auto* g = ref.Get()) g->color.a = a;
               },
               endAlpha, duration)
        .SetTarget(graphic);
}

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!Present(group, "DOFade")) return {};
    Ref<CanvasGroup> ref{group};
    return Tweens::To(
               [ref] {
                   auto* g = ref.Get();
                   return g != nullptr ? g->alpha : 0.0f;
               },
               [ref](float a) {
                   // Group alpha multiplies into the drawn colour: 0.5 here halves a graphic's
                   // alpha of 0.8 to 0.4.
                   if (auto* g = ref.Get()) g->alpha = a;
               },
               endAlpha, duration)
        .SetTarget(group);
}

Tween DOColor(Graphic* graphic, Color endValue, float duration) {
    if (!Present(graphic, "DOColor")) return {};
    Ref<Graphic> ref{graphic};
    return Tweens::To(
               [ref] {
                   auto* g = ref.Get();
                   return g != nullptr ? g->color : Color{};
               },
               [ref](Color c) {
                   // Overwrites alpha too, so a DOFade running on the same graphic would compete
                   // with this.
                   if (auto* g = ref.Get()) g->color = c;
               },
               endValue, duration)
        .SetTarget(graphic);
}

Tween DOFillAmount(Image* image, float endValue, float duration) {
    if (!Present(image, "DOFillAmount")) return {};
    Ref<Image> ref{image};
    return Tweens::To(
               [ref] {
                   auto* i = ref.Get();
                   return i != nullptr ? i->fillAmount : 0.0f;
               },
               [ref](float a) {
                   // Goes through the setter instead of writing the field, so its handling applies
                   // at each step.
                   if (auto* i = ref.Get()) i->SetFillAmount(a);
               },
               endValue, duration)
        .SetTarget(image);
}

}  // namespace engine
