#pragma once
// Draws a built-in mesh with a material in the 3D pass. The renderer reads mesh, material and the transform.
//   mesh          cube | quad (XY plane, facing −Z) | plane (XZ, facing +Y) | sphere | tile (flat box, floor)
//   sharedMaterial   from Material::Load(materialPath) on Awake unless set in code
//   material()    the renderer's own instance (copied from the shared one on first use)

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::string mesh = "cube";
    std::string materialPath = "Default";  // asset path of the shared material
    bool enabled = true;
    int sortingOrder = 0;  // draw order among transparent meshes

    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> material);
    [[nodiscard]] Material& material();  // per-renderer instance
    [[nodiscard]] bool HasOwnMaterial() const { return ownsInstance_; }

    std::string_view TypeName() const override { return "MeshRenderer"; }
    void Visit(FieldVisitor& v) override;

private:
    std::shared_ptr<Material> material_;
    bool ownsInstance_ = false;
};

}  // namespace engine
