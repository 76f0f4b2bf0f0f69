#pragma once
// Pools of effect objects by name, created on first request; reached as App_Rs::PoolManage_Rs.

#include <map>
#include <memory>
#include <string>

#include "core/ObjectPool.h"

class PoolManage_Rs {
public:
    // A copy from the pool `name` (template at path + name); nullptr (logged "资源错误" + name) when missing.
    [[nodiscard]] engine::GameObject* GetCopyByName(const std::string& name, const std::string& path);
    // Back to its pool by the object's name; "回收失败：" + name when it has none.
    void PushCopyByName(engine::GameObject* obj);

    std::map<std::string, std::unique_ptr<ObjectPool>> pool;
};
