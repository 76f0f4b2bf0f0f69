#include "core/GameComponents.h"
#include "engine/prefab/ComponentRegistry.h"
#include "sdk/Client.h"

// Every behaviour of this folder that a prefab may name: registry.Register<Type>("Type");
void RegisterSdkComponents(engine::ComponentRegistry& registry) { registry.Register<Client>("Client"); }
