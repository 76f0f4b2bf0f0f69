/*
 * Makes both text behaviours known to the component registry under the names given here.
 */
#include "core/GameComponents.h"
#include "engine/prefab/ComponentRegistry.h"
#include "text/LocalizationText.h"
#include "text/RtlMirror.h"

void RegisterTextComponents(engine::ComponentRegistry& registry) {
    registry.Register<LocalizationText>("LocalizationText");
    registry.Register<RtlMirror>("RtlMirror");
}
