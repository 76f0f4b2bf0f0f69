#pragma once
// Base of the widgets the pointer presses (Button, Toggle, InputField, Dropdown): interactable flag, state
// (normal / highlighted / pressed / disabled) and the visual transition of the target graphic.
//   IsInteractable()   own flag, every CanvasGroup above, and active in the hierarchy
//   targetGraphic      the graphic tinted or scaled; empty = the Graphic on the same object (found in Awake)
// Relies on Awake (target lookup), OnEnable/OnDisable (state reset) and pointer events from the EventSystem.

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/EventHandlers.h"
#include "engine/Math.h"
#include "engine/ui/CanvasGroupChain.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Graphic;

enum class Transition { None, ColorTint, Scale };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // settings
    bool interactable = true;                       // = true
    Transition transition = Transition::ColorTint;  // = ColorTint
    ColorBlock colors;                              // tints per state
    float pressedScale = 0.9f;                      // = 0.9; Scale transition: scale while pressed
    Ref<Graphic> targetGraphic;                     // prefab field "targetGraphic": node path from this object

    // state
    [[nodiscard]] bool IsInteractable() const;
    void SetInteractable(bool value);  // also refreshes the transition
    [[nodiscard]] SelectionState currentSelectionState() const;
    [[nodiscard]] bool isPointerInside() const { return pointerInside_; }
    [[nodiscard]] bool isPointerDown() const { return pointerDown_; }

    // pointer
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // follows interactable changes made through CanvasGroups

    std::string_view TypeName() const override { return "Selectable"; }
    void Visit(FieldVisitor& v) override;
    std::string targetGraphicPath;  // = ""; as read from the prefab, resolved in Awake

protected:
    void ApplyTransition();  // sets the target's tint or this transform's scale for the current state

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState applied_ = SelectionState::Normal;
    Vec3 baseScale_ = Vec3::One();  // scale before the Scale transition touched it
    bool scaled_ = false;
    mutable CanvasGroupChain groups_;  // the groups above, asked every frame
};

}  // namespace engine
