#pragma once
// Resolves the node paths widgets store for their references: relative to an object, "." or "" the object
// itself, leading "../" steps to parents, then child names ("Viewport/Content").

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine::internal {

inline GameObject* ResolveNodePath(GameObject& from, std::string_view path) {
    Transform* t = from.transform();
    while (t != nullptr && (path.starts_with("../") || path == "..")) {
        t = t->parent();
        path.remove_prefix(path.size() >= 3 ? 3 : 2);
    }
    if (t == nullptr) return nullptr;
    if (path.empty() || path == ".") return t->gameObject();
    if (path.starts_with("./")) path.remove_prefix(2);
    Transform* found = t->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}

// The first component of type T at `path`, or nullptr; an empty path asks for nothing.
template <class T>
T* ResolveComponentPath(GameObject& from, std::string_view path) {
    if (path.empty()) return nullptr;
    GameObject* node = ResolveNodePath(from, path);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

}  // namespace engine::internal
