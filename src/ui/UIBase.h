#pragma once
// Base of every panel: a behaviour on a template's root, opened and closed only through UIManager.
// Life: instantiated, Init (when opened with parameters), OnEnter, shown in its layer; OnResume/OnPause as it
// gains and loses the player's attention; OnExit when closed. Overrides call the base version first.
// Template fields: UIType, UILevelType, UIOutType, SiblingIndex, arrList (node paths from the panel root).
// Relies on Awake (arrList lookup) and OnDestroy (leaves the manager's lists).

#include <string>
#include <vector>

#include "ui/BaseUI.h"
#include "ui/EUILEVELTYPE.h"
#include "ui/EUIOUTTYPE.h"
#include "ui/EUITYPE.h"
#include "ui/UIParam.h"

class UIBase : public BaseUI {
public:
    UIBase();

    // template fields
    EUITYPE UIType = EUITYPE::UITest;
    EUILEVELTYPE UILevelType = EUILEVELTYPE::Main;
    EUIOUTTYPE UIOutType = EUIOUTTYPE::Destroy;
    int SiblingIndex = 0;                                  // rank in the layer; child position SiblingIndex − 1
    std::vector<engine::Ref<engine::GameObject>> arrList;  // shown only while this panel has the attention
    std::vector<std::string> arrListPaths;                 // prefab field "arrList", resolved in Awake

    // panel operations
    virtual void OnEnter();   // activates the panel's object; once per load
    virtual void OnResume();  // activates arrList; the panel became the handle-able one
    virtual void OnPause();   // deactivates arrList; another panel took the attention
    virtual void OnExit();    // closed; nothing in the base
    // Reads the parameters of an OpenUI with parameters, before OnEnter. Returning false refuses them: the
    // panel is then destroyed and nothing opens (log the reason, UIParam::Expect does). Base: takes anything.
    virtual bool Init(const UIParams& param);

    void CloseSelf();  // UIManager::CloseUI(this); for template bindings and panels without an exit animation
    [[nodiscard]] const char* AniState() const { return aniState_; }  // "idle", "entering", "exiting" (dumps)

    void Awake() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "UIBase"; }
    void Visit(engine::FieldVisitor& v) override;

protected:
    void SetArrListActive(bool active);  // entries that no longer exist are skipped
    const char* aniState_ = "idle";      // set by the animation bases
};
