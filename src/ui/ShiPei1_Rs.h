#pragma once
// Screen fitting of the canvases on creation: a screen more than 10 % taller than 852:1386 matches the
// canvases between width and height (0.45) and moves the cameras and the bottom backdrop to suit; any other
// screen matches height. Node paths are relative to this object, or scene paths when not found there.

#include <string>

#include "engine/Behaviour.h"
#include "engine/ProcessState.h"

namespace engine {
class Camera;
class CanvasScaler;
}  // namespace engine

class ShiPei1_Rs final : public engine::Behaviour {
public:
    static inline float standard_width = 852.0f;
    static inline float standard_height = 1386.0f;
    static inline float device_width = 0.0f;   // pixels, stored on creation
    static inline float device_height = 0.0f;  // pixels
    static inline float offsetRate = -0.05f;

    engine::Ref<engine::Camera> camera1;
    engine::Ref<engine::Transform> camera2;
    engine::Ref<engine::Transform> bottomBg;
    engine::Ref<engine::CanvasScaler> canvasBg;

    static constexpr float kTallMatch = 0.44999999f;
    static constexpr float kTallCamera2Z = -24.36f;
    static constexpr float kTallCamera1Size = 11.7f;
    static constexpr float kTallBottomY = -10.0f;

    void Fit(int screenWidth, int screenHeight);      // what Awake does for the current screen
    void SiPeiUiNode(engine::Transform* node) const;  // local y × (offsetRate × max(0, h/1386 − 1) + 1)

    void Awake() override;
    std::string_view TypeName() const override { return "ShiPei1_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    std::string camera1Path_, camera2Path_, bottomBgPath_, canvasBgPath_;
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kShiPei1_RsRegistered =
    engine::ProcessState::Register("ShiPei1_Rs", engine::ResetStage::Settings, [] {
        ShiPei1_Rs::standard_width = 852.0f;
        ShiPei1_Rs::standard_height = 1386.0f;
        ShiPei1_Rs::device_width = 0.0f;
        ShiPei1_Rs::device_height = 0.0f;
        ShiPei1_Rs::offsetRate = -0.05f;
    });
