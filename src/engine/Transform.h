#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the parent/child links.
//   localPosition / localRotation / localScale   the stored values
//   position() / SetPosition()                   world space, derived through the parents
//   SetParent(p, worldPositionStays)             re-parents; keeps the world pose when asked
//   Find("a/b")                                  descendant by relative path, inactive ones included
// The world matrix is cached: each query compares the local pose and the parent's cache stamp with what the
// cache was built from (the pose fields are written directly, so there is no setter to raise a dirty flag)
// and multiplies matrices only where something changed. The check walks the parents once: a rect's position
// reads its parent's size, which the parent's own check has just worked out on the way down.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

using Mat4 = std::array<float, 16>;  // column-major

class Transform : public Component {
public:
    // local pose
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale = Vec3::One();
    [[nodiscard]] Vec3 localEulerAngles() const { return localRotation.ToEuler(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::FromEuler(degrees); }

    // world pose
    [[nodiscard]] Vec3 position() const;
    void SetPosition(Vec3 world);
    [[nodiscard]] Quat rotation() const;
    void SetRotation(Quat world);
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] Mat4 LocalToWorldMatrix() const { return WorldMatrix(); }
    [[nodiscard]] const Mat4& WorldMatrix() const;  // cached; valid until this or a parent's pose changes
    [[nodiscard]] std::uint64_t WorldStamp() const { return cache_.stamp; }  // moves on when WorldMatrix() changes
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

    // hierarchy
    [[nodiscard]] Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;  // nullptr when out of range
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    [[nodiscard]] Transform* root();

    std::string_view TypeName() const override { return "Transform"; }

protected:
    // RectTransform derives its local x/y from anchors; plain transforms use localPosition.
    [[nodiscard]] virtual Vec3 EffectiveLocalPosition() const { return localPosition; }
    virtual void SetEffectiveLocalPosition(Vec3 local) { localPosition = local; }
    // What the last WorldMatrix() of this one or of one below it found: a walk up brings every parent up to date.
    [[nodiscard]] const Mat4& CheckedWorldMatrix() const { return cache_.world; }
    [[nodiscard]] Vec2 CheckedRectSize() const { return cache_.size; }
    // The same within a parent of the given rect size (zero for plain transforms); also gives this rect's size.
    [[nodiscard]] virtual Vec3 EffectiveLocalPositionIn(Vec2 /*parentSize*/, Vec2& ownSize) const {
        ownSize = {};
        return localPosition;
    }

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;  // in sibling order; owned by the World through their GameObjects

    // what the cached world matrix was built from
    struct WorldCache {
        Mat4 world{};
        Vec3 position{};  // effective local position
        Quat rotation{};
        Vec3 scale{};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // unique per rebuild, 0 = never built
        Vec2 size{};              // own rect size as of the last check, read by the children's checks
    };
    mutable WorldCache cache_;
};

}  // namespace engine
