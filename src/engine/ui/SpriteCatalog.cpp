/*
 * Keeps one process-wide map from sprite name to size and border, emptied by Clear, which is
 * registered for the Services reset stage.
 */
#include "engine/ui/SpriteCatalog.h"

#include "engine/ProcessState.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, SpriteInfo, std::less<>>& Entries() {
    static std::map<std::string, SpriteInfo, std::less<>> entries;
    return entries;
}
}  // namespace

void SpriteCatalog::Set(std::string name, SpriteInfo info) {
    Entries()[std::move(name)] = info;
}

std::optional<SpriteInfo> SpriteCatalog::Find(std::string_view name) {
    const auto& e = Entries();
    const auto it = e.find(name);
    if (it == e.end()) return std::nullopt;
    // Returned as a copy, so a later Set or Clear can't invalidate what the caller holds.
    return it->second;
}

void SpriteCatalog::Clear() {
    Entries().clear();
}

}  // namespace engine

REGISTER_PROCESS_STATE("SpriteCatalog", engine::ResetStage::Services, &engine::SpriteCatalog::Clear);
