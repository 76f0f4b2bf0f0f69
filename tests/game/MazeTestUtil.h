#pragma once
// Small mazes drawn as strings for the maze tests: top row first, '#' wall, '.' floor, 'o' the ball's start.

#include <string>
#include <string_view>
#include <vector>

#include "game/Map.h"

// The level-file text of a drawn maze (row 0 of the drawing is the highest y).
inline std::string LevelTextFromRows(const std::vector<std::string_view>& rows) {
    std::string entries;
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
            const char c = rows[r][x];
            if (c != '.' && c != 'o') continue;
            if (!entries.empty()) entries += ',';
            entries += "{\"id\":" + std::string(c == 'o' ? "1" : "0") + ",\"x\":" + std::to_string(x) +
                       ",\"y\":" + std::to_string(height - 1 - r) + "}";
        }
    return "{\"arrToolData\":[" + entries + "]}";
}

inline Map MapFromRows(const std::vector<std::string_view>& rows) {
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    return Map::FromText(LevelTextFromRows(rows), "drawn maze", width, static_cast<int>(rows.size()));
}
