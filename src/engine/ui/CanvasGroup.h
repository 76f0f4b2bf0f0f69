#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Groups multiply down the tree until one has
// ignoreParentGroups set.
//   EffectiveAlpha / BlocksRaycasts   the combined value for an object (its own group included); whether
//   selectables are interactable is read through a CanvasGroupChain, which keeps the groups between frames

#include <string_view>

#include "engine/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    // family (see ComponentCast)
    static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;
    using KindOwner = CanvasGroup;
    CanvasGroup() { AddKind(kKind); }

    float alpha = 1.0f;               // = 1; 0..1, multiplies every graphic below
    bool interactable = true;         // = true; false: selectables below ignore the pointer
    bool blocksRaycasts = true;       // = true; false: graphics below are not hit by raycasts
    bool ignoreParentGroups = false;  // = false; stops the walk up

    [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
    [[nodiscard]] static bool BlocksRaycasts(const GameObject& object);

    std::string_view TypeName() const override { return "CanvasGroup"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
