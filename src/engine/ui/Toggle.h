#pragma once
// An on/off switch: a click flips isOn and calls onValueChanged(isOn). The graphic (checkmark) shows only
// while on (its tint alpha). A ToggleGroup is not supported; panels group toggles themselves.
//   SetIsOn(v)               changes and notifies when different
//   SetIsOnWithoutNotify(v)  changes silently (restoring saved state)

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;     // shown while on; prefab field "graphic": node path from this object
    std::string graphicPath;  // = ""; as read from the prefab

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    bool Invoke();  // a scripted tap: flips when active and interactable

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;

    std::string_view TypeName() const override { return "Toggle"; }
    void Visit(FieldVisitor& v) override;

private:
    void ApplyGraphic();
    bool isOn_ = true;  // = true, as a freshly placed toggle
};

}  // namespace engine
