/*
 * Creates game objects, attaches and removes their components, and turns changes of active state
 * into behaviour callbacks. Create hands the object to the World, then gives it a transform, then
 * links it to its parent or the root list. An object is active in the hierarchy when it and its
 * ancestors are all activeSelf, an answer cached on each node against a stamp. SetActive compares
 * that answer before and after the change and walks the subtree only if it differs.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace engine {
namespace {

void DeliverActivation(GameObject* node);
void DeliverDeactivation(GameObject* node);

void ActivateBehaviours(GameObject* node) {
    // Index loop: Awake may add components.
    for (std::size_t i = 0; i < node->Components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(node->Components()[i].get());
        if (b == nullptr || b->IsDestroying()) continue;
        b->DeliverActivation();
    }
}

// Children first, so a parent's Awake/OnEnable can rely on awake children.
void DeliverActivation(GameObject* node) {
    Transform* t = node->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->activeSelf()) DeliverActivation(child);
    }
    // Read again here because a child's callback may have switched this node or an ancestor off in
    // the meantime.
    if (node->activeInHierarchy()) ActivateBehaviours(node);
}

void DeliverDeactivation(GameObject* node) {
    for (std::size_t i = 0; i < node->Components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(node->Components()[i].get())) b->DeliverDeactivation();
    Transform* t = node->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // A child that is off itself was already inactive, so nothing changes for it or anything
        // below it.
        if (child->activeSelf()) DeliverDeactivation(child);
    }
}

}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = World::Get().Adopt(std::move(owned));
    go->name_ = std::move(name);
    if (rect) {
        go->AttachComponent(std::make_unique<RectTransform>());
    } else {
        go->AttachComponent(std::make_unique<Transform>());
    }
    if (parent != nullptr) {
        go->transform_->SetParent(parent, false);
        go->layer = parent->gameObject()->layer;
    } else {
        World::Get().AddRoot(go);
    }
    return go;
}

GameObject::~GameObject() {
    // Components go first, in reverse order, so a component never outlives the transform it sits on.
    while (!components_.empty()) components_.pop_back();
}

RectTransform* GameObject::rectTransform() const {
    return ComponentCast<RectTransform>(transform_);
}

bool GameObject::ReadActiveInHierarchy() const {
    // Walk up to the first inactive or already known node; every node passed on the way shares its answer
    // (they are all active themselves), so the second walk stores it for them too.
    bool active = true;
    const GameObject* stop = nullptr;
    for (const GameObject* go = this; go != nullptr;) {
        if (go->activeStamp_ == hierarchyStamp_) {
            active = go->activeCached_;
            stop = go;
            break;
        }
        if (!go->activeSelf_) {
            active = false;
            break;
        }
        // A node whose transform is not attached yet counts as a root.
        const Transform* p = go->transform_ != nullptr ? go->transform_->parent() : nullptr;
        go = p != nullptr ? p->gameObject() : nullptr;
    }
    // With A/B/C, A cached as active and B and C unknown, the walk from C stops at A and this loop
    // stores true for C and B. If B is off instead, C and B store false and the loop ends at B,
    // since A's own state was never worked out.
    for (const GameObject* go = this; go != nullptr && go != stop;) {
        go->activeCached_ = active;
        go->activeStamp_ = hierarchyStamp_;
        if (!go->activeSelf_) break;
        const Transform* p = go->transform_ != nullptr ? go->transform_->parent() : nullptr;
        go = p != nullptr ? p->gameObject() : nullptr;
    }
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    // Must come between the two reads, or the second could return the answer cached by the first.
    TouchHierarchy();
    const bool now = activeInHierarchy();
    // Switching an object on under an inactive parent changes only activeSelf_, so no callback is
    // due.
    if (was == now || IsDestroying()) return;
    PropagateActive(now);
}

void GameObject::PropagateActive(bool becameActive) {
    if (becameActive) {
        // Activation is withheld while the World is constructing; deactivation is not.
        if (!World::Get().IsConstructing()) DeliverActivation(this);
    } else {
        DeliverDeactivation(this);
    }
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (Transform* p = transform_->parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->gameObject_ = this;
    if (transform_ == nullptr) {
        if (auto* t = dynamic_cast<Transform*>(raw)) transform_ = t;
    }
    componentKinds_ |= raw->kinds_;
    components_.push_back(std::move(component));
    ++componentStamp_;
    // Comes last, so callbacks already find the component in the list and its kinds recorded.
    if (auto* b = dynamic_cast<Behaviour*>(raw); b != nullptr && activeInHierarchy() && !World::Get().IsConstructing())
        b->DeliverActivation();
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    // Path and the activation walks use transform_ without a null check, so it has to stay.
    if (component == transform_) {
        Debug::LogWarning("ENGINE: a Transform cannot be removed from '" + Path() + "', ignored");
        return;
    }
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    if (auto* b = dynamic_cast<Behaviour*>(component)) b->DeliverDestroy();
    components_.erase(it);
    ++componentStamp_;
    // Rebuilt from the remaining components, because clearing the removed one's bits could drop a
    // kind that another still provides.
    componentKinds_ = 0;
    for (const auto& c : components_) componentKinds_ |= c->kinds_;
}

GameObject* GameObject::Find(std::string_view path) {
    return World::Get().FindByPath(path);
}

void GameObject::DestroyNow() {
    // Left to the World, which took ownership in Create.
    World::Get().DestroyTree(this);
}

}  // namespace engine
