#pragma once
// A camera of the 3D pass (or the UI camera). Camera::main() is the enabled camera tagged "MainCamera".
//   fieldOfView      vertical, degrees (perspective)
//   orthographicSize half the view height in world units (orthographic)
//   WorldToScreenPoint / ScreenToWorldPoint   pixels with origin bottom-left; z = distance from the camera

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.06f, 0.09f, 0.2f, 1.0f};
    bool clearColor = true;  // false: keep what earlier cameras drew (UI camera)
    float depth = 0.0f;      // cameras draw in increasing depth
    bool enabled = true;

    [[nodiscard]] static Camera* main();
    [[nodiscard]] float aspect() const;  // Screen width / height
    [[nodiscard]] Mat4 ViewMatrix() const;
    [[nodiscard]] Mat4 ProjectionMatrix() const;
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;

    std::string_view TypeName() const override { return "Camera"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
