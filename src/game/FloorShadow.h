#pragma once
// The ball's shadow: stays on the floor of the ball's cell however high the ball goes (the win's rise), and
// shrinks and fades the higher it is, so a lifted ball reads as lifted instead of as moved sideways in the
// camera's perspective. Sits on a child of the ball with a mesh renderer. Relies on Awake and LateUpdate (after
// the frame's tweens have moved the ball).

#include "engine/Behaviour.h"

class FloorShadow final : public engine::Behaviour {
public:
    // fields
    float floorY = 0.03f;     // = 0.03; world height of the shadow, just above the floor tiles' top
    float restHeight = 0.5f;  // = 0.5; the ball's centre at rest, world units
    float fullHeight = 8.5f;  // = 8.5; height above the rest where the shadow is smallest and faintest
    float smallest = 0.7f;    // = 0.7; scale at fullHeight, of the scale at rest
    float faintest = 0.8f;    // = 0.8; alpha at fullHeight, of the alpha at rest

    // queries
    [[nodiscard]] static float Lift(float ballHeight, float restHeight, float fullHeight);  // 0..1

    // lifecycle
    void Awake() override;
    void LateUpdate() override;
    std::string_view TypeName() const override { return "FloorShadow"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    engine::Vec3 restScale_{1.0f, 1.0f, 1.0f};  // the template's local scale
    float restAlpha_ = 1.0f;                    // the material's alpha in the template
    float shownLift_ = -1.0f;                   // what the look was last set for; -1: never
};
