#pragma once
// Components live on a GameObject, which owns them. Data-only components (Transform, Image…) derive from
// Component; anything with a life cycle derives from Behaviour (engine/Behaviour.h).
// GetComponent<T> is defined in engine/GameObject.h: include it where you call it.

#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] virtual std::string_view TypeName() const { return "Component"; }  // prefab/dump type name
    virtual void Visit(FieldVisitor& visitor);  // fields for prefab loading and state dumps; = none

    template <class T>
    [[nodiscard]] T* GetComponent() const;

protected:
    void DestroyNow() override;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;  // set by GameObject::AddComponent before any callback
};

}  // namespace engine
