#pragma once
// Static holder of the shared managers, filled once by Init at start-up and kept for the life of the app.
// Shutdown releases them (end of run, tests that boot twice in one process).

#include "engine/Object.h"
#include "engine/ProcessState.h"

#include <memory>

class BaseScene_Rs;
class LocalManage_Rs;
class GameData;
class GameManagerZL_Rs;
class AudioManage_Rs;
class PoolManage_Rs;
namespace engine {
class Transform;
}

class App_Rs {
public:
    static void Init(::BaseScene_Rs* scene);  // record, state manager (daily reset + configuration), audio, pools
    static void Shutdown();
    [[nodiscard]] static bool IsReady() { return GameManager != nullptr; }

    static inline ::BaseScene_Rs* BaseScene_Rs = nullptr;
    static inline ::LocalManage_Rs* LocalManage_Rs = nullptr;
    static inline GameData* gameData = nullptr;  // the same object as LocalManage_Rs->gameData
    static inline ::AudioManage_Rs* AudioManage_Rs = nullptr;
    static inline ::PoolManage_Rs* PoolManage_Rs = nullptr;
    static inline GameManagerZL_Rs* GameManager = nullptr;
    // parent of effect objects: the scene's BaseScene_Rs::effectContent, kept here for the game folder below it
    static inline engine::Ref<engine::Transform> effectContent;
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kApp_RsRegistered =
    engine::ProcessState::Register("App_Rs", engine::ResetStage::Services, &App_Rs::Shutdown);
