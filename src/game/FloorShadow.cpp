/*
 * Keeps a ball's shadow on the floor below it, shrinking and fading as the ball rises. Awake
 * records the resting scale and alpha, and LateUpdate scales both from those, so changes never
 * accumulate.
 */
#include "game/FloorShadow.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"

float FloorShadow::Lift(float ballHeight, float restHeight, float fullHeight) {
    // Written as a negation so that NaN is caught along with zero and negatives.
    if (!(fullHeight > 0.0f)) return 0.0f;
    return std::clamp((ballHeight - restHeight) / fullHeight, 0.0f, 1.0f);
}

void FloorShadow::Awake() {
    restScale_ = transform()->localScale;
    if (auto* r = gameObject()->GetComponent<engine::MeshRenderer>()) restAlpha_ = r->sharedMaterial()->color.a;
}

void FloorShadow::LateUpdate() {
    engine::Transform* t = transform();
    const engine::Transform* ball = t->parent();
    if (ball == nullptr) return;
    const engine::Vec3 above = ball->position();
    // The shadow is the ball's child and would rise with it, so its world position is set before
    // the early return below.
    t->SetPosition({above.x, floorY, above.z});
    const float lift = Lift(above.y, restHeight, fullHeight);
    if (lift == shownLift_) return;
    shownLift_ = lift;
    // With smallest 0.5, lift 0.5 gives k 0.75; height y keeps its resting scale.
    const float k = 1.0f + (smallest - 1.0f) * lift;
    t->localScale = {restScale_.x * k, restScale_.y, restScale_.z * k};
    // The renderer's own copy only once the ball has left the floor: resting shadows keep sharing one material.
    auto* r = gameObject()->GetComponent<engine::MeshRenderer>();
    if (r == nullptr || (lift == 0.0f && !r->HasOwnMaterial())) return;
    r->material().color.a = restAlpha_ * (1.0f + (faintest - 1.0f) * lift);
}

void FloorShadow::Visit(engine::FieldVisitor& v) {
    v.Field("floorY", floorY);
    v.Field("restHeight", restHeight);
    v.Field("fullHeight", fullHeight);
    v.Field("smallest", smallest);
    v.Field("faintest", faintest);
}
