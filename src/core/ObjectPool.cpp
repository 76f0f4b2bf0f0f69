/*
 * Hands out and takes back objects through a list used as a stack, switching them on and off on
 * the way.
 */
#include "core/ObjectPool.h"

#include <algorithm>

#include "engine/GameObject.h"

engine::GameObject* ObjectPool::GetObject() {
    while (!objectList.empty()) {
        engine::GameObject* obj = objectList.back().Get();
        objectList.pop_back();
        if (obj == nullptr) continue;  // destroyed while pooled
        obj->SetActive(true);
        return obj;
    }
    return nullptr;
}

void ObjectPool::PushObject(engine::GameObject* obj) {
    if (obj == nullptr || !obj->activeSelf()) return;
    const engine::Ref<engine::GameObject> ref(obj);
    // An object reactivated elsewhere while still listed passes the active check; without this
    // search it would be listed twice.
    if (std::find(objectList.begin(), objectList.end(), ref) != objectList.end()) return;
    obj->SetActive(false);
    objectList.push_back(ref);
}
