#pragma once
// A node of the scene: a name, an active flag, a Transform and the components it owns.
// The World owns every GameObject; the Transform holds the parent/child links.
//   Create            new object under parent (nullptr = scene root); RectTransform when rect is true
//   SetActive         activates/deactivates the subtree: Awake/OnEnable/OnDisable follow
//   activeInHierarchy cached until any active flag or parent link changes, so a per-frame walk reads it cheaply
//   AddComponent<T>   constructs T; Awake + OnEnable run at once if active (unless inside a ConstructionScope)
//   GetComponent<T>   first component of type T (dynamic type), or nullptr

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Transform;
class RectTransform;
class Behaviour;

class GameObject final : public Object {
public:
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool rect = false);
    ~GameObject() override;

    // identity
    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag;  // = "", free text
    int layer = 0;    // = 0 (5 = UI, as the UI roots use)

    // hierarchy and activity
    [[nodiscard]] Transform* transform() const { return transform_; }
    [[nodiscard]] RectTransform* rectTransform() const;  // nullptr for plain transforms
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const {  // inline: every frame pass asks it of every behaviour
        return activeStamp_ == hierarchyStamp_ ? activeCached_ : ReadActiveInHierarchy();
    }
    void SetActive(bool active);
    [[nodiscard]] std::string Path() const;  // "Root/Child/Leaf", for logs and dumps

    // components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);  // the registry's way in
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    [[nodiscard]] bool HasComponentKind(ComponentKind kind) const {  // some component of that family is here
        return (componentKinds_ & static_cast<std::uint32_t>(kind)) != 0;
    }

    // Moves on whenever an active flag, a parent link or any object's component list changes: what is derived
    // from the shape of the tree stays valid while this reads the same.
    [[nodiscard]] static std::uint64_t ShapeStamp() { return hierarchyStamp_ + componentStamp_; }

    // scene-wide lookup by path from a root ("UIRoot/Canvas/Panel"); nullptr when missing
    [[nodiscard]] static GameObject* Find(std::string_view path);

protected:
    void DestroyNow() override;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject() = default;
    void RemoveComponent(Component* component);
    void PropagateActive(bool becameActive);           // delivers Awake/OnEnable or OnDisable to the subtree
    [[nodiscard]] bool ReadActiveInHierarchy() const;  // walks up and refreshes the cached answers
    // Any change of an active flag or a parent link moves the stamp on, which voids every cached activity.
    static void TouchHierarchy() { ++hierarchyStamp_; }

    std::string name_;
    bool activeSelf_ = true;
    Transform* transform_ = nullptr;  // components_[0]
    std::size_t worldIndex_ = 0;      // position in the World's owner list, so teardown finds it at once
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentKinds_ = 0;  // ComponentKind bits of components_, so per-frame walks skip plain nodes

    // activeInHierarchy, cached: valid while activeStamp_ equals hierarchyStamp_
    static inline std::uint64_t hierarchyStamp_ = 1;
    static inline std::uint64_t componentStamp_ = 0;  // moves on when a component comes or goes
    mutable std::uint64_t activeStamp_ = 0;           // 0 = never read
    mutable bool activeCached_ = false;
};

}  // namespace engine

#include "engine/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i)->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t != nullptr && !c->IsDestroying()) out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject()->template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
