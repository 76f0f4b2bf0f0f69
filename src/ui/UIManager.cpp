/*
 * Turns a panel identifier into a shown panel and takes it away again. Both OpenUI forms meet in
 * Open, which takes the panel from the cache or has LoadUI build and start it; OnGetUIObject then
 * puts it under its layer, lists it, restacks the layer and passes the player's attention on.
 * CloseUI undoes this, and OnPanelDestroyed cleans up behind panels that go some other way. Cache,
 * visible lists and currentUI_ hold references that read as null once their panel is gone, which
 * is why LoadUI and CloseUI test theirs again after calling into panel code.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/prefab/PrefabLoader.h"
#include "ui/UIBase.h"
#include "ui/UIRoot.h"

namespace {

void Discard(engine::GameObject* go) {
    // Inactive at once, so the refused copy is neither drawn, pressed nor updated before the end of the frame.
    go->SetActive(false);
    engine::Object::Destroy(go);
}

void StripClone(engine::GameObject* go) {
    std::string name = go->name();
    // Erases seven characters, the length of "(Clone)", until none is left: "Shop(Clone)(Clone)"
    // ends as "Shop".
    for (std::size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
    go->SetName(std::move(name));
}

}  // namespace

// ---- life cycle ----

void UIManager::Awake() {
    instance_ = this;
    // A root already set in the scene wins; otherwise the path is looked up, where empty or "."
    // means this object's own node.
    if (UIRoot.Get() == nullptr) {
        engine::Transform* t = uiRootPath.empty() || uiRootPath == "." ? transform() : transform()->Find(uiRootPath);
        if (t != nullptr) UIRoot = t->gameObject()->GetComponent<::UIRoot>();
    }
    if (::UIRoot* root = UIRoot.Get()) root->Init();
    _dicUIObj.clear();
    _dicVisibleUIObj.clear();
    for (int i = 0; i < kEUILEVELTYPECount; ++i) _dicVisibleUIObj[static_cast<EUILEVELTYPE>(i)];
}

void UIManager::OnDestroy() {
    // A manager that woke later has taken instance_ over, and the end of an older one must not
    // clear it.
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::Visit(engine::FieldVisitor& v) {
    v.Field("UIRoot", uiRootPath);
}

// ---- open ----

UIBase* UIManager::OpenUI(EUITYPE uiType, const std::function<void(UIBase*)>& callBack) {
    return Open(uiType, nullptr, callBack);
}

UIBase* UIManager::OpenUI(EUITYPE uiType, const UIParams& param) {
    return Open(uiType, &param, {});
}

// A cached panel is only shown again: OnEnter, callBack and param belong to LoadUI and are passed
// over.
UIBase* UIManager::Open(EUITYPE uiType, const UIParams* param, const std::function<void(UIBase*)>& callBack) {
    // Has to come before LoadUI, which builds a std::string from this name and must not get a null
    // pointer.
    if (EUITYPEName(uiType) == nullptr) {
        engine::Debug::LogError("UI: unknown panel identifier " + std::to_string(static_cast<int>(uiType)) +
                                ", nothing opened");
        return nullptr;
    }
    if (UIBase* cached = CachedPanel(uiType)) {
        OnGetUIObject(cached);
        return cached;
    }
    return LoadUI(uiType, param, callBack);
}

UIBase* UIManager::LoadUI(EUITYPE uiType, const UIParams* param, const std::function<void(UIBase*)>& callBack) {
    const std::string name = EUITYPEName(uiType);
    const std::string path = "UIPrefabs/" + name;
    engine::GameObject* go = engine::PrefabLoader::Exists(path) ? engine::PrefabLoader::Instantiate(path) : nullptr;
    if (go == nullptr) {
        engine::Debug::LogError("UI: no usable template " + path + ", " + name + " not opened");
        return nullptr;
    }
    StripClone(go);
    engine::Ref<engine::GameObject> goRef{go};
    UIBase* panel = go->GetComponent<UIBase>();
    if (panel == nullptr) {
        engine::Debug::LogError("UI: template " + path + " has no panel behaviour on its root, " + name +
                                " not opened");
        Discard(go);
        return nullptr;
    }
    // CloseUI finds the cache entry through the panel's own UIType, so it must equal the key used
    // below, or a destroyed panel's entry would not be erased there.
    if (panel->UIType != uiType) {
        engine::Debug::LogWarning("UI: template " + path + " names UIType " +
                                  std::to_string(static_cast<int>(panel->UIType)) + ", cached as " + name);
        panel->UIType = uiType;
    }
    if (param != nullptr) {
        // Each UIBase on the root receives the parameters, not just the panel found above, and the
        // first refusal ends the opening.
        for (const auto& c : go->Components()) {
            auto* receiver = dynamic_cast<UIBase*>(c.get());
            if (receiver != nullptr && !receiver->Init(*param)) {
                engine::Debug::LogError("UI: " + name + " refused its parameters, not opened");
                // Init may have destroyed the object itself, and then nothing is left to discard.
                if (goRef.Get() != nullptr) Discard(go);
                return nullptr;
            }
        }
    }
    engine::Ref<UIBase> ref{panel};
    // Runs before OnEnter, so what the caller sets on the panel is there when its start-up reads
    // it.
    if (param == nullptr && callBack) callBack(panel);
    if (ref.Get() == nullptr) return nullptr;
    panel->OnEnter();
    if (ref.Get() == nullptr) return nullptr;
    // Entered after both calls, so a panel destroyed during its own start-up leaves no entry.
    _dicUIObj[uiType] = ref;
    OnGetUIObject(panel);
    // Showing the panel can run OnPause and OnResume, so the reference is read once more: a panel
    // destroyed in there comes back as nullptr.
    return ref.Get();
}

// A panel already listed keeps its place and gets no second OnResume. The refresh comes last
// because it calls into panels, which then find the lists and the child order complete.
void UIManager::OnGetUIObject(UIBase* panel) {
    if (UIHadInVisibleList(panel)) return;
    if (::UIRoot* root = UIRoot.Get()) root->ShowUI(panel);
    AddVisibleUIObj(panel);
    StackLikeTheList(panel->UILevelType);
    RefreshHandleAbleUI();
}

// A child position from the rank alone puts a pop-up opened over one of equal rank beneath it, where the press
// lands on the other while the keys answer the new one. The layer is drawn as its visible list reads instead: the
// first (the one that has the player's attention) on top.
void UIManager::StackLikeTheList(EUILEVELTYPE level) {
    const auto it = _dicVisibleUIObj.find(level);
    if (it == _dicVisibleUIObj.end()) return;
    // Later siblings are drawn over earlier ones, so the list is walked from its end: for A, B, C
    // the calls go to C, B, A, and A ends on top.
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
        if (UIBase* p = r->Get()) p->transform()->SetAsLastSibling();
}

// ---- visible lists ----

bool UIManager::UIHadInVisibleList(const UIBase* panel) const {
    if (panel == nullptr) return false;
    const auto it = _dicVisibleUIObj.find(panel->UILevelType);
    if (it == _dicVisibleUIObj.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [panel](const auto& r) { return r.Get() == panel; });
}

// With ranks 1 and 3 listed, a new 2 gives 1, 2, 3, and a new 3 goes in before the old 3, which
// puts the latest of equals first.
bool UIManager::AddVisibleUIObj(UIBase* panel) {
    if (UIHadInVisibleList(panel)) return false;
    auto& list = _dicVisibleUIObj[panel->UILevelType];
    auto at = std::find_if(list.begin(), list.end(), [panel](const engine::Ref<UIBase>& r) {
        const UIBase* p = r.Get();
        return p != nullptr && p->SiblingIndex >= panel->SiblingIndex;
    });
    // No panel at or above its rank: it goes to the front, like a panel that outranks none.
    if (at == list.end()) at = list.begin();
    list.insert(at, engine::Ref<UIBase>{panel});
    return true;
}

void UIManager::RemoveVisibleUIObj(UIBase* panel) {
    auto& list = _dicVisibleUIObj[panel->UILevelType];
    const auto it = std::find_if(list.begin(), list.end(), [panel](const auto& r) { return r.Get() == panel; });
    if (it == list.end()) {
        engine::Debug::LogWarning("RemoveVisibleUIObj " + panel->gameObject()->name() + " not in VisibleList");
        return;
    }
    list.erase(it);
}

UIBase* UIManager::GetHandleAbleUI() const {
    constexpr EUILEVELTYPE kAttention[] = {EUILEVELTYPE::Tip, EUILEVELTYPE::Middle, EUILEVELTYPE::Main,
                                           EUILEVELTYPE::Hide};
    for (EUILEVELTYPE level : kAttention) {
        const auto it = _dicVisibleUIObj.find(level);
        if (it == _dicVisibleUIObj.end()) continue;
        // References of destroyed panels are skipped: with Tip empty and Middle holding a dead
        // entry and then B, the answer is B.
        for (const auto& r : it->second)
            if (UIBase* p = r.Get()) return p;
    }
    return nullptr;
}

// Nothing is called when the same panel stays in front. currentUI_ changes between the two calls,
// so CurrentUI still names the old panel inside OnPause and already the new one inside OnResume. A
// destroyed old panel reads as null and gets no OnPause.
void UIManager::RefreshHandleAbleUI() {
    UIBase* next = GetHandleAbleUI();
    UIBase* old = currentUI_.Get();
    if (next == old) return;
    if (old != nullptr) old->OnPause();
    currentUI_ = next;
    if (next != nullptr) next->OnResume();
}

// ---- close ----

void UIManager::CloseUI(EUITYPE uiType) {
    if (UIBase* panel = CachedPanel(uiType)) CloseUI(panel);
}

// The panel leaves its list first so that the refresh can pick a successor; a panel that had the
// attention therefore gets OnPause before OnExit.
void UIManager::CloseUI(UIBase* uiObj) {
    if (uiObj == nullptr) return;
    engine::Ref<UIBase> ref{uiObj};
    RemoveVisibleUIObj(uiObj);
    RefreshHandleAbleUI();
    // Panel code run by the refresh may have destroyed it. An inactive panel also stops here,
    // without another OnExit.
    if (ref.Get() == nullptr || !uiObj->gameObject()->activeInHierarchy()) return;
    // A Hide-type panel keeps its cache entry, so the next OpenUI shows the same object without
    // loading.
    if (uiObj->UIOutType == EUIOUTTYPE::Hide) {
        if (::UIRoot* root = UIRoot.Get()) root->HideUI(uiObj);
        uiObj->OnExit();
        return;
    }
    const auto it = _dicUIObj.find(uiObj->UIType);
    // Erased only when the entry is this very panel; another one cached under the same identifier
    // stays.
    if (it != _dicUIObj.end() && it->second.Get() == uiObj) _dicUIObj.erase(it);
    // OnExit first: once the destroy is queued the whole subtree reads as gone, so a panel holding another
    // panel's node could no longer hand it back.
    uiObj->OnExit();
    if (ref.Get() != nullptr) engine::Object::Destroy(uiObj->gameObject());
}

// Compares identities, because references to a panel being destroyed may already read as null.
void UIManager::OnPanelDestroyed(UIBase* panel) {
    for (auto it = _dicUIObj.begin(); it != _dicUIObj.end();)
        it = it->second.Id() == panel->Id() ? _dicUIObj.erase(it) : std::next(it);
    for (auto& [level, list] : _dicVisibleUIObj)
        std::erase_if(list, [panel](const engine::Ref<UIBase>& r) { return r.Id() == panel->Id(); });
    if (currentUI_.Id() == panel->Id()) {
        // Emptied before the refresh so that the dying panel gets no OnPause.
        currentUI_.Reset();
        RefreshHandleAbleUI();
    }
}

// ---- queries ----

UIBase* UIManager::CachedPanel(EUITYPE uiType) const {
    // An entry whose panel is gone counts as absent; Open then loads afresh and LoadUI overwrites
    // it.
    const auto it = _dicUIObj.find(uiType);
    return it != _dicUIObj.end() ? it->second.Get() : nullptr;
}

UIBase* UIManager::CurrentUI() const {
    return currentUI_.Get();
}

engine::Camera* UIManager::UICamera() const {
    const ::UIRoot* root = UIRoot.Get();
    return root != nullptr ? root->GetUICamera() : nullptr;
}

std::vector<UIBase*> UIManager::VisiblePanels(EUILEVELTYPE level) const {
    std::vector<UIBase*> out;
    const auto it = _dicVisibleUIObj.find(level);
    if (it != _dicVisibleUIObj.end())
        for (const auto& r : it->second)
            if (UIBase* p = r.Get()) out.push_back(p);
    return out;
}

std::vector<UIBase*> UIManager::CachedPanels() const {
    std::vector<UIBase*> out;
    for (const auto& [type, r] : _dicUIObj)
        if (UIBase* p = r.Get()) out.push_back(p);
    return out;
}
