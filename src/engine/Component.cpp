/*
 * Reaches the transform, the name and removal through the owning GameObject; without an owner
 * these give null, an empty name and no action.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ != nullptr ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return gameObject_ != nullptr ? gameObject_->name() : kNone;
}

void Component::Visit(FieldVisitor&) {}

void Component::DestroyNow() {
    if (gameObject_ == nullptr) return;
    gameObject_->RemoveComponent(this);  // frees this
}

}  // namespace engine
