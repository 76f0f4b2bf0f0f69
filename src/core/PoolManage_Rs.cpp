/*
 * Routes requests to one ObjectPool per name and makes a new copy only when that pool has no
 * spare. The object's own name is its way back, so one renamed while in use does not return to the
 * pool it came from.
 */
#include "core/PoolManage_Rs.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/prefab/PrefabLoader.h"

engine::GameObject* PoolManage_Rs::GetCopyByName(const std::string& name, const std::string& path) {
    auto it = pool.find(name);
    // Only the first request for a name uses path; later ones keep the template stored then.
    if (it == pool.end()) it = pool.emplace(name, std::make_unique<ObjectPool>(path + name)).first;
    ObjectPool& p = *it->second;
    if (!engine::PrefabLoader::Exists(p.baseTemplate)) {
        engine::Debug::LogError("资源错误" + name);
        return nullptr;
    }
    if (engine::GameObject* reused = p.GetObject()) return reused;
    engine::GameObject* copy = engine::PrefabLoader::Instantiate(p.baseTemplate);
    if (copy != nullptr) copy->SetName(name);
    return copy;
}

void PoolManage_Rs::PushCopyByName(engine::GameObject* obj) {
    if (obj == nullptr) return;
    auto it = pool.find(obj->name());
    if (it == pool.end()) {
        engine::Debug::LogError("回收失败：" + obj->name());
        return;
    }
    it->second->PushObject(obj);
}
