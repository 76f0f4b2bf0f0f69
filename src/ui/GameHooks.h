#pragma once
// What the panels ask of the level controller and the game screen in src/game, which build on the panels: the
// scene root fills these at start-up (BaseScene_Rs::ConnectPanelsToGame), as it fills the economy's hooks. A hook
// left empty (a panel tested on its own) does nothing.

#include <functional>

#include "engine/ProcessState.h"

class GameHooks {
public:
    struct Hooks {
        std::function<bool()> EnterGame;      // GameManager::EnterGame on the scene's manager; false without one
        std::function<void()> ReloadLevel;    // GameManager::ChangeLevelBehindTransition into EnterGame
        std::function<void()> ShowGuideHand;  // GameScene::ShowGuideHand on the game screen
        std::function<void()> StartKip;       // GameManager::StartKip
    };

    static inline Hooks hooks;
};

// Registered in the header: code writes these fields directly, so nothing need pull a .cpp into a program.
[[maybe_unused]] inline const bool kGameHooksRegistered =
    engine::ProcessState::Register("GameHooks", engine::ResetStage::Services, [] { GameHooks::hooks = {}; });
