#pragma once
// Registration of every game behaviour with the prefab registry, one function per subsystem folder, each
// defined in that folder's Register*Components.cpp. Boot calls RegisterGameComponents once, before the
// first prefab is built. A behaviour a prefab names must be registered here or the prefab skips it (logged).

namespace engine {
class ComponentRegistry;
}

void RegisterCoreComponents(engine::ComponentRegistry& registry);      // src/core
void RegisterGameplayComponents(engine::ComponentRegistry& registry);  // src/game
void RegisterUiComponents(engine::ComponentRegistry& registry);        // src/ui
void RegisterEconomyComponents(engine::ComponentRegistry& registry);   // src/economy
void RegisterSdkComponents(engine::ComponentRegistry& registry);       // src/sdk
void RegisterTextComponents(engine::ComponentRegistry& registry);      // src/text
void RegisterGameComponents(engine::ComponentRegistry& registry);      // all of the above; src/app
