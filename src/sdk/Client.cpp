/*
 * Forwards Awake to the SDK start-up and keeps no state.
 */
#include "sdk/Client.h"

#include "sdk/SDKManager.h"

void Client::Awake() {
    GF::SDKManager::OnGameInit();
}
