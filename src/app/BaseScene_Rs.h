#pragma once
// The scene root's behaviour: builds App_Rs on Awake, configures the engine, opens the first panels, then
// forwards the frame tick, pause and quit for the life of the app. Relies on Awake, Update, LateUpdate, OnDestroy.

#include <functional>

#include "engine/Behaviour.h"

class BaseScene_Rs final : public engine::Behaviour {
public:
    [[nodiscard]] static BaseScene_Rs* Instance() { return instance_; }

    // waits delayTime seconds of game time, then calls callback once
    void SetDelay(std::function<void()> callback, float delayTime);

    engine::Ref<engine::Transform> effectContent;  // parent of effect objects

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::string_view TypeName() const override { return "BaseScene_Rs"; }

private:
    engine::Routine DelayRoutine(std::function<void()> callback, float delayTime);
    void SaveRecord();
    static void ConnectEconomyToSdk();
    static void ConnectPanelsToGame();

    static inline BaseScene_Rs* instance_ = nullptr;
    int pauseListener_ = 0;
    int quitListener_ = 0;
};
