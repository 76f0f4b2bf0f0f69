#pragma once
// The panel framework's part of a run: builds the UI root when the scene has none, adds the "panels" section
// of the state dump, and gives a script runner the panel commands.
//   open NAME [params…]                 UIManager::OpenUI; params: ints, floats, true/false, none, callback,
//                                       anything else a string; no params opens without parameters
//   close NAME                          UIManager::CloseUI (at once, no exit animation)
//   expect panel NAME open|closed|focused
// The dump section lists, per layer, the visible panels in attention order with their animation state, the
// cached panels, the handle-able panel, the isPlayAnction count and the UI root's node path (for taps).

#include "engine/ProcessState.h"

#include <string>

class ScriptRunner;

class PanelCommands {
public:
    static void Install();                           // after the scene is built
    static void AddCommands(ScriptRunner& runner);   // open, close, expect panel
    [[nodiscard]] static std::string DumpSection();  // the "panels" section as JSON text
    static inline int callbacksRun = 0;              // "callback" parameters that have been called
};

// Registered in the header: code writes this field directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kPanelCommandsRegistered = engine::ProcessState::Register(
    "PanelCommands", engine::ResetStage::Services, [] { PanelCommands::callbacksRun = 0; });
