/*
 * Fires onClick from a scripted tap or a pointer click, both refused while the button is inactive,
 * disabled or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/FieldVisitor.h"

namespace engine {

bool Button::Invoke() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Visit(FieldVisitor& v) {
    Selectable::Visit(v);
    VisitList(v, "onClick", onClick.persistentCalls);
}

}  // namespace engine
