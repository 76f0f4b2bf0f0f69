#include "core/GameComponents.h"
#include "engine/prefab/ComponentRegistry.h"

// Every behaviour of this folder that a prefab may name: registry.Register<Type>("Type");
void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}
