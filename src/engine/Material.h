#pragma once
// Surface description the renderer reads: shader kind, colours, a texture and its offset/scale.
// Materials are shared by many renderers (all floor tiles share one until painted), so they travel as
// std::shared_ptr: shared lifetime is the real design here. Instance() makes a renderer its own copy.
//   Load(path)   named material from Resources "Materials/<name>.json" or built-ins ("shader/gray", "Default")

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class FieldVisitor;

class Material {
public:
    std::string name;                         // = "", for dumps and logs
    std::string shader = "lit";               // lit | unlit | gray | particle | background
    Color color = Color::White();             // "_Color"
    Color tintColor{0.5f, 0.5f, 0.5f, 0.5f};  // "_TintColor" (particles)
    std::string mainTexture;                  // sprite/texture path under Resources; "" = none
    Vec2 mainTextureOffset{};                 // texture units, "_MainTex" offset
    Vec2 mainTextureScale{1.0f, 1.0f};        // "_MainTex" tiling
    float glossiness = 0.3f;                  // 0..1, highlight strength of the lit shader

    void Visit(FieldVisitor& v);
    [[nodiscard]] std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // library of shared materials by asset path
    [[nodiscard]] static std::shared_ptr<Material> Load(std::string_view path);  // never null: logs + default
    static void ClearLibrary();
};

}  // namespace engine
