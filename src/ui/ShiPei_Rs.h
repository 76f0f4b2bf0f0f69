#pragma once
// Screen fitting of the 3D view on the first frame: the two orthographic cameras see more of the world on
// screens taller than 1386:852, and on screens taller than 1.9:1 the listed objects move apart vertically.
// Node paths are relative to this object, or scene paths ("Scene/Main Camera") when not found there.

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Camera;
}

class ShiPei_Rs final : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Camera> Camera2;
    std::vector<engine::Ref<engine::Transform>> arrSiPeinode;  // objects whose local y is stretched
    float offsetSize = 0.0f;                                   // computed
    float offsetRate = 1.0f;                                   // set in the template

    static constexpr double kStretchRatio = 1.9;
    [[nodiscard]] static float OffsetSizeFor(float ratio);  // max(0, (ratio − 1386/852) × 4.0848708)
    [[nodiscard]] static float CameraSizeFor(float ratio);  // max(9.3, offset + 9.3)
    void Fit(int screenWidth, int screenHeight);            // what Start does for the current screen

    void Start() override;
    std::string_view TypeName() const override { return "ShiPei_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    std::string cameraPath_;
    std::string camera2Path_;
    std::vector<std::string> nodePaths_;
};
