#pragma once
// The behaviour on the UI root object: finds the UI camera (child "UICamera") and the layer roots
// ("HideRoot", "MainRoot", "MiddleRoot", "TipRoot", "PopRoot"), and places panels under them. The Hide root
// is kept inactive in the scene, so a parked panel is neither drawn nor pressed. Init is called by UIManager.

#include <map>

#include "engine/Behaviour.h"
#include "ui/EUILEVELTYPE.h"

namespace engine {
class Camera;
}
class UIBase;

class UIRoot final : public engine::Behaviour {
public:
    void Init();  // logs "找不到UI相机" (and registers no layer root) when there is no camera child
    [[nodiscard]] engine::Camera* GetUICamera() const;
    void ShowUI(UIBase* panel);                    // under its layer root at SiblingIndex − 1, pose reset
    void ShowUI(UIBase* panel, int siblingIndex);  // stores siblingIndex first
    void HideUI(UIBase* panel);                    // under the Hide root; nothing else changes
    [[nodiscard]] engine::Transform* LayerRoot(EUILEVELTYPE level) const;  // nullptr when not registered

    engine::Ref<engine::Camera> _UICamera;
    std::map<EUILEVELTYPE, engine::Ref<engine::Transform>> _rootGroup;

    std::string_view TypeName() const override { return "UIRoot"; }
};
