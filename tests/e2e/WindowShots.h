#pragma once
// Screenshots of the real program in a real X window (Harness::RunInXvfb), for checks that look at pixels: a
// first start at the game choice, the first level's maze, and the diamond draw after winning it, all at the
// window size asked for. The PNGs stay in the harness's folder until it goes.

#include <string>
#include <vector>

#include "Harness.h"

struct WindowShot {
    std::string name;  // "choice", "maze", "level_end"
    std::string path;
};

struct WindowShots {
    RunResult run;                  // the run that took them; exitCode 0 when every step passed
    std::vector<WindowShot> files;  // in the order taken; empty when the run failed early
};

// width × height: the window's size in logical pixels, which fits the 1280×1024 screen unscaled.
[[nodiscard]] WindowShots TakeFirstStartAndLevelEndShots(Harness& h, int width, int height);

struct PngSize {
    int width = 0, height = 0;  // 0 × 0: not a PNG
};
[[nodiscard]] PngSize ReadPngSize(const std::string& path);
