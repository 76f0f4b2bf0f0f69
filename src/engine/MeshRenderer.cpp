/*
 * Loads its material lazily and keeps either the shared one or a private clone in the same
 * pointer, with ownsInstance_ telling which.
 */
#include "engine/MeshRenderer.h"

#include "engine/FieldVisitor.h"

namespace engine {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
    if (!material_) material_ = Material::Load(materialPath);
    return material_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsInstance_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsInstance_) {
        material_ = sharedMaterial()->Clone();
        ownsInstance_ = true;
    }
    return *material_;
}

void MeshRenderer::Visit(FieldVisitor& v) {
    v.Field("mesh", mesh);
    v.Field("material", materialPath);
    v.Field("enabled", enabled);
    v.Field("sortingOrder", sortingOrder);
    // Drop the cached material so the next access loads from the path just read, not the old one.
    if (v.IsReading()) {
        material_.reset();
        ownsInstance_ = false;
    }
}

}  // namespace engine
