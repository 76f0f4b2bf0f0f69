#pragma once
// Script commands that play the reward overlay's effects the way a reward panel would, so runs and e2e tests
// can credit balances and watch the fly-ins before every panel that pays exists.
//   reward diamond|coin AMOUNT [fast]   a burst from the screen's centre; its callback is counted
//   reward tip TEXT…                    a floating tip (a localization key or plain text)
//   advert next reward|closed|failed    how the next rewarded advert of the stand-ins ends

#include "engine/ProcessState.h"

class ScriptRunner;

class RewardCommands {
public:
    static void AddCommands(ScriptRunner& runner);  // reward, advert
    static inline int callbacksRun = 0;             // reward callbacks that have run (reset with the panels)
};

// Registered in the header: code writes this field directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kRewardCommandsRegistered = engine::ProcessState::Register(
    "RewardCommands", engine::ResetStage::Services, [] { RewardCommands::callbacksRun = 0; });
