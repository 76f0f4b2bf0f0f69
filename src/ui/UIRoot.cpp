/*
 * Moves panels between layer roots looked up by level. Init fills _rootGroup from the child nodes,
 * and ShowUI and HideUI read it through LayerRoot, so Init has to run before panels can land in
 * their layers. A layer that was not registered falls back to this object's own transform.
 */
#include "ui/UIRoot.h"

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "ui/UIBase.h"

void UIRoot::Init() {
    _rootGroup.clear();
    engine::Transform* cam = transform()->Find("UICamera");
    _UICamera = cam != nullptr ? cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (_UICamera.Get() == nullptr) {
        engine::Debug::LogError("找不到UI相机");
        return;
    }
    constexpr EUILEVELTYPE kOrder[] = {EUILEVELTYPE::Hide, EUILEVELTYPE::Main, EUILEVELTYPE::Middle, EUILEVELTYPE::Pop,
                                       EUILEVELTYPE::Tip};
    // A layer whose node is missing is skipped rather than stored as null.
    for (EUILEVELTYPE level : kOrder)
        if (engine::Transform* root = transform()->Find(EUILEVELTYPERootName(level))) _rootGroup[level] = root;
}

engine::Transform* UIRoot::LayerRoot(EUILEVELTYPE level) const {
    const auto it = _rootGroup.find(level);
    return it != _rootGroup.end() ? it->second.Get() : nullptr;
}

void UIRoot::ShowUI(UIBase* panel) {
    if (panel == nullptr) {
        engine::Debug::LogError("不存在的UI类型:");
        return;
    }
    engine::Transform* parent = LayerRoot(panel->UILevelType);
    if (parent == nullptr) parent = transform();
    engine::Transform* t = panel->transform();
    t->SetParent(parent, true);
    // SiblingIndex counts from one, so 1 becomes child 0. This follows SetParent because the
    // position is meant among the children of the new parent.
    t->SetSiblingIndex(panel->SiblingIndex - 1);
    t->localPosition = {};
    t->localRotation = {};
    t->localScale = engine::Vec3::One();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
        rt->sizeDelta = {};
        rt->anchoredPosition = {};
    }
}

void UIRoot::ShowUI(UIBase* panel, int siblingIndex) {
    // A null panel is passed on so that the other overload logs it.
    if (panel != nullptr) panel->SiblingIndex = siblingIndex;
    ShowUI(panel);
}

void UIRoot::HideUI(UIBase* panel) {
    if (panel == nullptr) return;
    engine::Transform* parent = LayerRoot(EUILEVELTYPE::Hide);
    panel->transform()->SetParent(parent != nullptr ? parent : transform(), true);
}

engine::Camera* UIRoot::GetUICamera() const {
    return _UICamera.Get();
}
