#include "core/GameComponents.h"
#include "engine/prefab/ComponentRegistry.h"
#include "sdk/Client.h"
#include "sdk/OnlineTimeHttp_Rs.h"

// Every behaviour of this folder that a prefab may name: registry.Register<Type>("Type");
void RegisterSdkComponents(engine::ComponentRegistry& registry) {
    registry.Register<Client>("Client");
    registry.Register<sdk::OnlineTimeHttp_Rs>("OnlineTimeHttp_Rs");
}
