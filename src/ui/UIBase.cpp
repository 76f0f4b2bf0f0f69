/*
 * Turns a panel's listed node paths into objects and switches them on or off together as the panel
 * resumes or pauses; closing and leaving the lists are handed to UIManager when it exists. Awake
 * has to run before the first switch, because the group is empty until then.
 */
#include "ui/UIBase.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "ui/UIManager.h"

UIBase::UIBase() = default;

void UIBase::Awake() {
    BaseUI::Awake();
    arrList.clear();
    for (const std::string& path : arrListPaths) {
        // An empty path or "." stands for the panel root, so pausing such a panel hides all of it.
        engine::Transform* t = path.empty() || path == "." ? transform() : transform()->Find(path);
        if (t == nullptr) {
            engine::Debug::LogWarning("UI: arrList entry '" + path + "' of " + gameObject()->name() +
                                      " not found, skipped");
            // A missing node costs only its own entry; the remaining paths are still resolved.
            continue;
        }
        arrList.emplace_back(t->gameObject());
    }
}

void UIBase::OnDestroy() {
    BaseUI::OnDestroy();
    if (UIManager* m = UIManager::Instance()) m->OnPanelDestroyed(this);
}

void UIBase::OnEnter() {
    gameObject()->SetActive(true);
}

void UIBase::OnResume() {
    SetArrListActive(true);
}

void UIBase::OnPause() {
    SetArrListActive(false);
}

void UIBase::OnExit() {}

bool UIBase::Init(const UIParams&) {
    return true;
}

void UIBase::CloseSelf() {
    if (UIManager* m = UIManager::Instance()) m->CloseUI(this);
}

void UIBase::SetArrListActive(bool active) {
    for (const auto& ref : arrList)
        if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

void UIBase::Visit(engine::FieldVisitor& v) {
    BaseUI::Visit(v);
    engine::VisitEnum(v, "UIType", UIType);
    engine::VisitEnum(v, "UILevelType", UILevelType);
    engine::VisitEnum(v, "UIOutType", UIOutType);
    v.Field("SiblingIndex", SiblingIndex);
    v.Field("arrList", arrListPaths);
}
