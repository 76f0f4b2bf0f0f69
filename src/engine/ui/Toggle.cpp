/*
 * Flips a stored flag and mirrors it in the alpha of the checkmark's tint. A click and a scripted
 * tap both run Invoke, then SetIsOn, which stores and redraws before it notifies, so a listener
 * already reads the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/internal/NodePath.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    ApplyGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ApplyGraphic();
}

bool Toggle::Invoke() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::Awake() {
    Selectable::Awake();
    // With an empty path, a graphic assigned from code is kept.
    if (!graphicPath.empty()) graphic = internal::ResolveComponentPath<Graphic>(*gameObject(), graphicPath);
    ApplyGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    (void)Invoke();
}

void Toggle::ApplyGraphic() {
    if (Graphic* g = graphic.Get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::Visit(FieldVisitor& v) {
    Selectable::Visit(v);
    v.Field("isOn", isOn_);
    v.Field("graphic", graphicPath);
    VisitList(v, "onValueChanged", onValueChanged.persistentCalls);
}

}  // namespace engine
