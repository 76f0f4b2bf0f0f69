#pragma once
// The main loop of a run, windowed or headless:
//   headless   fixed 1/60 s step, fake clock, scripted input; a hidden GL window only when a screenshot is asked
//   windowed   the real window, real time step (capped at 0.1 s), vsync; sleeps while minimised
// Both honour --frames/--seconds/--script/--screenshot/--dump-state and register the input script commands
// (swipe, tap, key, screenshot). Exit codes: 0 ok, 1 a script step failed or the run could not start.

#include "app/Cli.h"

[[nodiscard]] int RunGame(const Options& options);
