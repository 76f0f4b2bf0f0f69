#pragma once
// Scrolls the texture of its object's renderer diagonally, moveSpeed texture units per second of game time.
// Relies on Update (the material is taken on the first frame).

#include <memory>

#include "engine/Behaviour.h"

namespace engine {
class Material;
}

class FluentTex final : public engine::Behaviour {
public:
    float moveSpeed = 0.5f;               // texture units per second
    std::shared_ptr<engine::Material> m;  // the renderer's shared material: every user of it scrolls together

    void Update() override;
    std::string_view TypeName() const override { return "FluentTex"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    bool looked_ = false;
};
