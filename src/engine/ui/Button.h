#pragma once
// A pressable widget: a click (press and release on it, no drag) calls onClick.
//   Invoke()   a scripted tap: runs onClick when active and interactable; false (nothing called) otherwise

#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;  // prefab field "onClick": list of persistent calls

    bool Invoke();
    void OnPointerClick(PointerEventData& data) override;

    std::string_view TypeName() const override { return "Button"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
