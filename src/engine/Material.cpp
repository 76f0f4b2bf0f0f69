/*
 * Loads materials from JSON resources and keeps them by path in one process-wide map, so repeated
 * loads share an object. Load fills a new material through JsonUtility, which calls Visit for the
 * fields. ClearLibrary is registered as a reset step that empties the map.
 */
#include "engine/Material.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/JsonUtility.h"
#include "engine/ProcessState.h"
#include "engine/Resources.h"

namespace engine {
namespace {
// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> library;
    return library;
}
}  // namespace

void Material::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("shader", shader);
    v.Field("color", color);
    v.Field("tintColor", tintColor);
    v.Field("mainTexture", mainTexture);
    v.Field("mainTextureOffset", mainTextureOffset);
    v.Field("mainTextureScale", mainTextureScale);
    v.Field("glossiness", glossiness);
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    auto& lib = Library();
    if (auto it = lib.find(path); it != lib.end()) return it->second;
    auto m = std::make_shared<Material>();
    // Set before parsing, so JSON without a "name" key keeps the path as its name.
    m->name = std::string(path);
    if (path == "shader/gray") {
        m->shader = "gray";
    } else if (const auto text = Resources::LoadText(std::string(path))) {
        const JsonResult r = JsonUtility::FromJson(*text, *m, path);
        if (!r.ok)
            Debug::LogWarning("MATERIAL: '" + std::string(path) + "' is not valid (" + r.error + "), default used");
    } else if (path != "Default") {
        Debug::LogWarning("MATERIAL: '" + std::string(path) + "' not found, default used");
    }
    // Failed loads are stored too, so a bad path warns once, then returns the same default until
    // the library is cleared.
    lib.emplace(std::string(path), m);
    return m;
}

void Material::ClearLibrary() {
    Library().clear();
}

}  // namespace engine

// Materials are cached by path, and the resources folder may differ next time.
REGISTER_PROCESS_STATE("Material", engine::ResetStage::Services, &engine::Material::ClearLibrary);
