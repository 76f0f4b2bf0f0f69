/*
 * Works out world poses from local ones and keeps the parent/child links consistent with the
 * World's root list. Points go through the cached world matrix, which is brought up to date by
 * recursing to the root first, while world rotation and scale are combined by their own walks up
 * the parents. Setters run the same relation backwards and store only local values. Changes of
 * parent leave the caches alone: the next query notices the different parent or stamp.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace engine {
namespace {

glm::mat4 ToGlm(const Mat4& m) {
    return glm::make_mat4(m.data());
}

Mat4 FromGlm(const glm::mat4& m) {
    Mat4 out{};
    std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, out.begin());
    return out;
}

// Scale applies to a point first, then rotation, then translation. The glm quaternion constructor
// takes w first, unlike the x, y, z, w order of Quat.
glm::mat4 LocalMatrix(Vec3 p, Quat r, Vec3 s) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z));
    m *= glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
    return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

}  // namespace

const Mat4& Transform::WorldMatrix() const {
    // A stamp is never reused, so an equal parent stamp means the parent's matrix is the one used last time.
    static std::uint64_t lastStamp = 0;
    // This call must come first: it refreshes the parent's cache, whose stamp and size are read
    // just below.
    const Mat4* parentWorld = parent_ != nullptr ? &parent_->WorldMatrix() : nullptr;
    const std::uint64_t parentStamp = parent_ != nullptr ? parent_->cache_.stamp : 0;
    WorldCache& c = cache_;
    const Vec2 parentSize = parent_ != nullptr ? parent_->cache_.size : Vec2{};
    // Most UI nodes are rects: their placement is worked out here without a virtual call.
    const Vec3 p = IsKind(ComponentKind::RectTransform)
                       ? static_cast<const RectTransform*>(this)->PlacementIn(parentSize, c.size)
                       : EffectiveLocalPositionIn(parentSize, c.size);
    // The placement call above has already written c.size, so children read a current size even
    // when the matrix is reused. Example: built under parent stamp 7, this matrix is rebuilt once
    // the parent's stamp has become 12, though the local pose is the same.
    if (c.stamp != 0 && c.parent == parent_ && c.parentStamp == parentStamp && c.position == p &&
        c.rotation == localRotation && c.scale == localScale)
        return c.world;
    glm::mat4 m = LocalMatrix(p, localRotation, localScale);
    if (parentWorld != nullptr) m = ToGlm(*parentWorld) * m;
    c.world = FromGlm(m);
    c.position = p;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = parent_;
    c.parentStamp = parentStamp;
    // One counter serves all transforms and is incremented before use, so 0 keeps meaning "never
    // built".
    c.stamp = ++lastStamp;
    return c.world;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const glm::vec4 w = ToGlm(WorldMatrix()) * glm::vec4(local.x, local.y, local.z, 1.0f);
    return {w.x, w.y, w.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const glm::vec4 l = glm::inverse(ToGlm(WorldMatrix())) * glm::vec4(world.x, world.y, world.z, 1.0f);
    return {l.x, l.y, l.z};
}

Vec3 Transform::position() const {
    // The local position is already in the parent's space, so this transform's own rotation and
    // scale play no part.
    return parent_ != nullptr ? parent_->TransformPoint(EffectiveLocalPosition()) : EffectiveLocalPosition();
}

void Transform::SetPosition(Vec3 world) {
    SetEffectiveLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    if (parent_ == nullptr) {
        localRotation = world;
        return;
    }
    const Quat p = parent_->rotation();
    // For a unit quaternion the conjugate is the inverse, so this solves parent * local = world
    // for local.
    localRotation = Quat{-p.x, -p.y, -p.z, p.w} * world;
}

Vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale().Scaled(localScale) : localScale;
}

// Does not add the object to the World's roots; SetParent does that itself when the new parent is
// null.
void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    GameObject::TouchHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the transform itself, so self-parenting is refused too. A cycle would
    // keep the walks up the parents from ending.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Debug::LogWarning("ENGINE: cannot parent '" + name() + "' under its own descendant, ignored");
        return;
    }
    GameObject* go = gameObject();
    // Active state and world pose depend on the old parents, so they are read before any link
    // changes.
    const bool wasActive = go->activeInHierarchy();
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_ == nullptr) World::Get().RemoveRoot(go);
    DetachFromParent();
    parent_ = parent;
    GameObject::TouchHierarchy();
    if (parent != nullptr) {
        parent->children_.push_back(this);
    } else {
        World::Get().AddRoot(go);
    }
    if (worldPositionStays) {
        SetRotation(worldRot);
        const Vec3 ps = parent != nullptr ? parent->lossyScale() : Vec3::One();
        // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 gives 3.
        // An axis where the parent's scale is 0 gets 0 instead of a division by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
        SetPosition(worldPos);
    }
    const bool nowActive = go->activeInHierarchy();
    if (wasActive != nowActive) go->PropagateActive(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions with this transform already taken out. With A, B, C, moving A to
    // 1 gives B, A, C; moving it to 99 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// An empty path returns this transform, and empty parts are skipped, so "a//b" finds the same as
// "a/b". The first live child with a matching name is followed without backtracking: if only a
// second "a" holds "b", the result is null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part && !c->IsDestroying()) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

}  // namespace engine
