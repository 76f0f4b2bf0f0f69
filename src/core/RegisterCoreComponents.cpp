/*
 * Ties the component type names to Pool and AudioManager in the registry passed in.
 */
#include "core/AudioManager.h"
#include "core/GameComponents.h"
#include "core/Pool.h"
#include "engine/prefab/ComponentRegistry.h"

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<Pool>("Pool");
    registry.Register<AudioManager>("AudioManager");
}
