#pragma once
// One named pool of effect objects: a stack of inactive copies of one template (last in, first out).

#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class GameObject;
}

class ObjectPool {
public:
    explicit ObjectPool(std::string templatePath) : baseTemplate(std::move(templatePath)) {}

    [[nodiscard]] engine::GameObject* GetObject();  // the last copy, activated; nullptr when empty
    void PushObject(engine::GameObject* obj);       // only an active object not already pooled

    std::vector<engine::Ref<engine::GameObject>> objectList;
    std::string baseTemplate;  // resource path of the template
};
