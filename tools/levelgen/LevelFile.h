#pragma once
// Reads and writes level files: {"arrToolData":[{"id":1,"x":..,"y":..},...]}, one entry per floor cell, id 1 on
// the ball's start cell and 0 on plain floor. Reading validates what the game assumes of a shipped file.

#include "game/LevelSolver.h"

#include <optional>
#include <string>

class LevelFile {
public:
    struct ReadResult {
        std::optional<maze::LevelGrid> grid;  // empty when the file is missing or invalid
        std::string error;                    // why, for the check report
    };

    // Requires exactly one start entry, every entry inside width x height, and no cell listed twice.
    [[nodiscard]] static ReadResult Read(const std::string& path, int width, int height);
    [[nodiscard]] static ReadResult Parse(const std::string& text, int width, int height);

    [[nodiscard]] static std::string ToJson(const maze::LevelGrid& grid);  // start first, then by column and row
    [[nodiscard]] static bool Write(const std::string& path, const maze::LevelGrid& grid, std::string& error);
};
