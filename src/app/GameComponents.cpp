#include "core/GameComponents.h"

#include "app/BaseScene_Rs.h"
#include "engine/prefab/ComponentRegistry.h"

// The scene root lives here, above every folder it wires together.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseScene_Rs>("BaseScene_Rs");
    RegisterCoreComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterUiComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterSdkComponents(registry);
    RegisterTextComponents(registry);
}
