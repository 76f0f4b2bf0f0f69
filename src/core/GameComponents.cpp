/*
 * Hands one registry to the six subsystem registration functions in turn, core first and text
 * last.
 */
#include "core/GameComponents.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterUiComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterSdkComponents(registry);
    RegisterTextComponents(registry);
}
