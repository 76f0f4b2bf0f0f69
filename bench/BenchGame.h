#pragma once
// The headless run the whole-game benchmarks measure: a fixed seed and clock, a data folder of their own, and
// (where the figure is about the economy) its debug switch forced on through a file beside the data.

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Cli.h"

namespace benchgame {

// Options for a run in `dir` (data in dir/data when the economy is forced, else in dir itself, as before).
inline Options HeadlessOptions(const std::filesystem::path& dir, bool forceEconomy) {
    Options o;
    o.headless = true;
    o.quiet = true;
    o.seed = 1;
    o.seedGiven = true;
    o.clock = "2026-12-23T09:00:00";
    o.assets = TINTMAZE_ASSETS;
    o.dataDir = dir.string();
    if (forceEconomy) {
        std::filesystem::create_directories(dir);
        const std::filesystem::path flags = dir / "force.json";
        std::ofstream(flags) << R"({"isWzForceOpen": true})";
        o.dataDir = (dir / "data").string();
        o.debugConfig = flags.string();
    }
    return o;
}

}  // namespace benchgame
