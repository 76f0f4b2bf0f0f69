#pragma once
// Components live on a GameObject, which owns them. Data-only components (Transform, Image…) derive from
// Component; anything with a life cycle derives from Behaviour (engine/Behaviour.h).
// GetComponent<T> is defined in engine/GameObject.h: include it where you call it.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

// The few component families the per-frame UI walks look for; testing a bit replaces a dynamic_cast there.
// Each family's base class sets its bit in its constructor; where the bit means exactly "is a T", T also
// declares `kKind` and `KindOwner = T`, so ComponentCast<T> can use the bit (a subclass inherits neither use).
enum class ComponentKind : std::uint32_t {
    Behaviour = 1u << 0,
    RectTransform = 1u << 1,
    Graphic = 1u << 2,
    Canvas = 1u << 3,
    LayoutGroup = 1u << 4,
    ContentSizeFitter = 1u << 5,
    CanvasGroup = 1u << 6,
    Mask = 1u << 7,  // Mask and RectMask2D: both clip their children
    LayoutElement = 1u << 8,
};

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

    // families
    [[nodiscard]] bool IsKind(ComponentKind kind) const { return (kinds_ & static_cast<std::uint32_t>(kind)) != 0; }

protected:
    void DestroyNow() override;
    void AddKind(ComponentKind kind) { kinds_ |= static_cast<std::uint32_t>(kind); }  // constructors only

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;  // set by GameObject::AddComponent before any callback
    std::uint32_t kinds_ = 0;           // ComponentKind bits of this object's classes
};

// T declares its own family bit (not one inherited from a base).
template <class T>
concept OwnsComponentKind = requires {
    typename T::KindOwner;
}
&&std::is_same_v<typename T::KindOwner, std::remove_const_t<T>>;

// `c` as a T when T names a family (kKind) and c belongs to it; otherwise through dynamic_cast.
template <class T>
[[nodiscard]] T* ComponentCast(Component* c) {
    if constexpr (OwnsComponentKind<T>) {
        return c != nullptr && c->IsKind(T::kKind) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
template <class T>
[[nodiscard]] const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));  // the result stays const
}

}  // namespace engine
