/*
 * Binds the scene's lifetime to the game's services: waking starts App_Rs, each frame ticks the
 * game manager, the late step flushes batched saves, and destruction shuts App_Rs down. Pause and
 * quit listeners find the scene through the shared instance_ pointer when they fire, which is why
 * they test it for null.
 */
#include "core/BaseScene_Rs.h"

#include "core/App_Rs.h"
#include "core/GameManagerZL_Rs.h"
#include "core/LocalManage_Rs.h"
#include "engine/Application.h"
#include "engine/Time.h"

void BaseScene_Rs::Awake() {
    instance_ = this;
    App_Rs::Init(this);
    engine::Application::targetFrameRate = 60;
    // Swipe detection reads one pointer only.
    engine::Application::multiTouchEnabled = false;
    pauseListener_ = engine::Application::AddPauseListener([](bool paused) {
        if (paused && instance_ != nullptr) instance_->SaveRecord();
    });
    quitListener_ = engine::Application::AddQuitListener([] {
        if (instance_ != nullptr) instance_->SaveRecord();
    });
}

void BaseScene_Rs::Start() {}

void BaseScene_Rs::Update() {
    if (App_Rs::GameManager != nullptr) App_Rs::GameManager->Tick(engine::Time::deltaTime);
}

void BaseScene_Rs::LateUpdate() {
    // Changes that must survive a crash are batched to one write a frame.
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->FlushIfDirty();
}

void BaseScene_Rs::OnDestroy() {
    engine::Application::RemovePauseListener(pauseListener_);
    engine::Application::RemoveQuitListener(quitListener_);
    // A newer scene may already have claimed the pointer in its own Awake, so only the current
    // holder clears it.
    if (instance_ == this) instance_ = nullptr;
    App_Rs::Shutdown();
}

void BaseScene_Rs::SaveRecord() {
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->SaveData();
}

void BaseScene_Rs::SetDelay(std::function<void()> callback, float delayTime) {
    StartCoroutine(DelayRoutine(std::move(callback), delayTime));
}

// The callback is taken by value so that it lives in the coroutine through the wait; a reference
// would dangle once SetDelay returned.
engine::Routine BaseScene_Rs::DelayRoutine(std::function<void()> callback, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (callback) callback();
}
