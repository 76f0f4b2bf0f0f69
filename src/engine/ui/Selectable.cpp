/*
 * Turns pointer events and the interactable checks into one of four states and shows it as a tint
 * or a scale. The event handlers only set two flags, pointerDown_ and pointerInside_; the state is
 * computed from them on demand. Handlers, SetInteractable and the enable hooks call
 * ApplyTransition at once, while Update compares the state with applied_ to catch changes that
 * arrive without a call, such as a direct write to the interactable field.
 */
#include "engine/ui/Selectable.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/internal/NodePath.h"

namespace engine {

bool Selectable::IsInteractable() const {
    const GameObject* go = gameObject();
    return interactable && go != nullptr && go->activeInHierarchy() && groups_.IsInteractable(*go);
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ApplyTransition();
}

SelectionState Selectable::currentSelectionState() const {
    // Tested first, so a disabled widget never shows a press or hover. Pressed needs both flags:
    // dragging off a held widget gives Normal, and coming back gives Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    pointerInside_ = true;  // a press is always on us
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not guarded by IsInteractable: a widget disabled in mid-press must still drop the flag, or
    // it could look pressed once enabled again.
    pointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::Awake() {
    if (!targetGraphicPath.empty()) {
        targetGraphic = internal::ResolveComponentPath<Graphic>(*gameObject(), targetGraphicPath);
        if (!targetGraphic)
            Debug::LogWarning("UI: targetGraphic '" + targetGraphicPath + "' of " + gameObject()->Path() +
                              " not found, using the own graphic");
    }
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Cleared before ApplyTransition, so the state can't be Pressed and a shrunken transform gets
    // baseScale_ back.
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::Update() {
    if (currentSelectionState() != applied_) ApplyTransition();
}

void Selectable::ApplyTransition() {
    const SelectionState state = currentSelectionState();
    applied_ = state;
    // Code may add the graphic after the button; pick it up then.
    if (!targetGraphic && targetGraphicPath.empty() && gameObject() != nullptr) targetGraphic = GetComponent<Graphic>();
    if (transition == Transition::ColorTint) {
        Graphic* g = targetGraphic.Get();
        if (g == nullptr) return;
        Color c = colors.normalColor;
        if (state == SelectionState::Highlighted) c = colors.highlightedColor;
        if (state == SelectionState::Pressed) c = colors.pressedColor;
        if (state == SelectionState::Disabled) c = colors.disabledColor;
        const float m = colors.colorMultiplier;
        g->tint = {c.r * m, c.g * m, c.b * m, c.a * m};
        return;
    }
    if (transition == Transition::Scale && transform() != nullptr) {
        const bool pressed = state == SelectionState::Pressed;
        // scaled_ lets the base be taken once per press. Repeated calls while pressed would
        // otherwise compound the factor: 1, 0.9, 0.81.
        if (pressed && !scaled_) {
            baseScale_ = transform()->localScale;
            transform()->localScale = baseScale_ * pressedScale;
            scaled_ = true;
        } else if (!pressed && scaled_) {
            transform()->localScale = baseScale_;
            scaled_ = false;
        }
    }
}

void Selectable::Visit(FieldVisitor& v) {
    v.Field("interactable", interactable);
    VisitEnum(v, "transition", transition);
    v.Object("colors", [this](FieldVisitor& f) { colors.Visit(f); });
    v.Field("pressedScale", pressedScale);
    v.Field("targetGraphic", targetGraphicPath);
}

}  // namespace engine
