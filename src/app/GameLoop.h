#pragma once
// The main loop of a run, one body for windowed and headless runs: it steps the game through the engine's
// input and renderer interfaces, and RunPlatform says what stands behind them (window or nothing, wall time
// or the fixed 1/60 s step). Both honour --frames/--seconds/--script/--screenshot/--dump-state; a scripted
// run ends when its script ends (unless --frames or --seconds says longer), and `wait S` is S seconds of game
// time in both. Exit codes: 0 ok, 1 a script step failed or the run could not start.

#include <iosfwd>

#include "app/Cli.h"

[[nodiscard]] int RunGame(const Options& options);
void PrintScriptCommands(std::ostream& out);  // --help-script: every command's usage line, by name
