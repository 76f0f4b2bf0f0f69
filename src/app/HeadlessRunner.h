#pragma once
// Runs the game without a window: fixed time step, fake clock, optional script, state dump at exit.
// Stops at --frames / --seconds, when the script quits or ends (without a frame or time limit), or on Quit().
// Exit codes: 0 ok, 1 a script step failed or the run could not start.

#include "app/Cli.h"

[[nodiscard]] int RunHeadless(const Options& options);
