#pragma once
// Opens and closes panels by identifier. A panel's template ("UIPrefabs/" + identifier name) is loaded on
// first open; loaded panels stay in a cache (at most one per identifier) until a Destroy-type close. Each
// visible panel sits under its layer's root, in its layer's visible list (ordered by SiblingIndex, the most
// recently shown first among equals); the handle-able panel is the first of the highest non-empty layer
// among Tip, Middle, Main and Hide (Pop is never chosen).
// Opening and closing complete inside the call, except that a destroyed object goes at the end of the frame.
// Failures (unknown identifier, missing or broken template, a root without a panel behaviour, refused
// parameters) log one line and open nothing; no half-built panel stays in the scene.
// Relies on Awake (Instance, UIRoot.Init) and OnDestroy (clears Instance).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "ui/EUILEVELTYPE.h"
#include "ui/EUITYPE.h"
#include "ui/UIParam.h"

namespace engine {
class Camera;
}
class UIBase;
class UIRoot;

class UIManager final : public engine::Behaviour {
public:
    [[nodiscard]] static UIManager* Instance() { return instance_; }

    // open / close
    UIBase* OpenUI(EUITYPE uiType, const std::function<void(UIBase*)>& callBack = {});  // nullptr: not opened
    UIBase* OpenUI(EUITYPE uiType, const UIParams& param);  // param reaches only a freshly loaded panel
    void CloseUI(EUITYPE uiType);                           // not cached: nothing
    void CloseUI(UIBase* uiObj);                            // nullptr: nothing

    // queries
    template <class T>
    [[nodiscard]] T* GetCom(EUITYPE eUITYPE) const {
        return dynamic_cast<T*>(CachedPanel(eUITYPE));
    }
    [[nodiscard]] UIBase* CachedPanel(EUITYPE uiType) const;  // live cache entry, nullptr when absent
    [[nodiscard]] UIBase* GetHandleAbleUI() const;
    [[nodiscard]] UIBase* CurrentUI() const;  // as last computed
    [[nodiscard]] engine::Camera* UICamera() const;
    [[nodiscard]] bool UIHadInVisibleList(const UIBase* panel) const;
    [[nodiscard]] std::vector<UIBase*> VisiblePanels(EUILEVELTYPE level) const;  // in list order (dumps, tests)
    [[nodiscard]] std::vector<UIBase*> CachedPanels() const;                     // in identifier order

    // scene fields
    engine::Ref<::UIRoot> UIRoot;  // set in the scene; prefab field "UIRoot" is a node path (= this object)
    std::string uiRootPath;

    // engine use: a panel destroyed without CloseUI leaves the lists here
    void OnPanelDestroyed(UIBase* panel);

    void Awake() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "UIManager"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    UIBase* Open(EUITYPE uiType, const UIParams* param, const std::function<void(UIBase*)>& callBack);
    UIBase* LoadUI(EUITYPE uiType, const UIParams* param, const std::function<void(UIBase*)>& callBack);
    void OnGetUIObject(UIBase* panel);
    bool AddVisibleUIObj(UIBase* panel);
    void StackLikeTheList(EUILEVELTYPE level);  // child order of the layer's shown panels = list order, first on top
    void RemoveVisibleUIObj(UIBase* panel);
    void RefreshHandleAbleUI();

    static inline UIManager* instance_ = nullptr;
    std::map<EUITYPE, engine::Ref<UIBase>> _dicUIObj;
    std::map<EUILEVELTYPE, std::vector<engine::Ref<UIBase>>> _dicVisibleUIObj;
    engine::Ref<UIBase> currentUI_;
};
