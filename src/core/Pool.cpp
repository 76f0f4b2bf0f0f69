/*
 * Recycles scene objects by name and makes a copy from the prefab when no spare is left. The lists
 * hold spares only: GetObj takes an object out and PushObj appends it again, so objects in use are
 * not tracked here. Push an object under the name it was taken with, or it joins another list.
 */
#include "core/Pool.h"

#include "engine/Debug.h"
#include "engine/prefab/PrefabLoader.h"

void Pool::Awake() {
    instance_ = this;
}

void Pool::OnDestroy() {
    // The check keeps the late destruction of an older pool from clearing the pointer a newer one
    // set in Awake.
    if (instance_ == this) instance_ = nullptr;
}

engine::GameObject* Pool::MakeCopy(const std::string& objname) {
    engine::GameObject* copy = engine::PrefabLoader::Instantiate("Prefab/" + objname, transform());
    if (copy == nullptr) {
        engine::Debug::LogError("POOL: template 'Prefab/" + objname + "' missing, nothing handed out");
        return nullptr;
    }
    copy->SetName(objname);
    ++created_;
    return copy;
}

engine::GameObject* Pool::GetObj(const std::string& objname, engine::Transform* parent, engine::Vec3 position) {
    auto it = pool.find(objname);
    if (it == pool.end()) {
        engine::GameObject* first = MakeCopy(objname);
        if (first == nullptr) return nullptr;
        // The map entry is made only once a copy exists, so a missing template leaves no empty
        // list behind.
        it = pool.emplace(objname, std::vector<engine::Ref<engine::GameObject>>{first}).first;
    }
    auto& list = it->second;
    // A copy destroyed from outside would come back empty: drop such entries first.
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& r) { return r.Get() == nullptr; });
    if (list.empty()) {
        engine::GameObject* copy = MakeCopy(objname);
        if (copy == nullptr) return nullptr;
        list.emplace_back(copy);
    }
    engine::GameObject* obj = list.front().Get();
    // Taken from the front while PushObj appends at the back, so the spare that has waited longest
    // goes out first.
    list.erase(list.begin());
    obj->SetActive(true);
    obj->SetName(objname);
    obj->transform()->SetParent(parent, true);
    obj->transform()->SetPosition(position);
    return obj;
}

void Pool::PushObj(const std::string& objname, engine::GameObject* obj) {
    if (obj == nullptr) return;
    if (obj->name() == "Ball") obj->transform()->SetPosition({0, 0, 0});
    obj->SetActive(false);
    obj->transform()->SetParent(transform(), true);
    auto it = pool.find(objname);
    if (it == pool.end()) {
        // Every object handed out has its list; a foreign one still gets a home rather than leaking.
        engine::Debug::LogWarning("POOL: '" + objname + "' was never handed out, pooled anyway");
        it = pool.emplace(objname, std::vector<engine::Ref<engine::GameObject>>{}).first;
    }
    it->second.emplace_back(obj);
}

std::size_t Pool::SpareCount(const std::string& objname) const {
    auto it = pool.find(objname);
    return it == pool.end() ? 0 : it->second.size();
}
