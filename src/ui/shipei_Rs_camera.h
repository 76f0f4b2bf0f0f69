#pragma once
// Screen fitting of the main camera on creation: on screens taller than 750:1334 the perspective view
// widens its field of view in proportion, so the maze keeps its width on screen.
// The files carry a "_camera" tail because "shipei_Rs.h" and "ShiPei_Rs.h" are one file on case-blind disks.

#include "engine/Behaviour.h"

namespace engine {
class Camera;
}

class shipei_Rs final : public engine::Behaviour {
public:
    [[nodiscard]] static float FieldOfViewFactor(int screenWidth, int screenHeight);  // x / 1334
    void Fit(engine::Camera* camera, int screenWidth, int screenHeight) const;

    void Awake() override;  // the main camera, current screen
    std::string_view TypeName() const override { return "shipei_Rs"; }
};
