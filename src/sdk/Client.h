#pragma once
// Placed in the first scene, ahead of the start-up behaviour: starts the SDK layer as soon as it is created,
// because localization already asks the native SDK for the device language. Relies on Awake only.

#include "engine/Behaviour.h"

#include <string_view>

class Client final : public engine::Behaviour {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "Client"; }

    void Awake() override;  // SDKManager::OnGameInit
};
