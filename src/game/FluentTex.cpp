/*
 * Scrolls a mesh's texture diagonally by deriving its offset from the clock each frame; the
 * material is shared, so other renderers using it scroll as well.
 */
#include "game/FluentTex.h"

#include "engine/FieldVisitor.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"

void FluentTex::Visit(engine::FieldVisitor& v) {
    v.Field("moveSpeed", moveSpeed);
}

void FluentTex::Update() {
    if (!looked_) {
        looked_ = true;
        if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) m = renderer->sharedMaterial();
    }
    if (!m) return;
    const float t = engine::Time::time * moveSpeed;
    m->mainTextureOffset = {t, t};
}
