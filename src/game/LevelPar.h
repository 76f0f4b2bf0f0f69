#pragma once
// The shipped par table, "Level/LevelPar.json" (written by tools/levelpar): per level file the proven fewest swipes
// and one shortest solution. Shipped rather than searched at level start because proving the minimum of the long
// levels takes an exhaustive search (seconds), far past a level change. An entry that no longer solves its level
// (the level file changed without the table) is refused with a log line: no par beats a wrong one.

#include <optional>
#include <string_view>
#include <vector>

#include "game/LevelSolver.h"

class Map;

struct ParEntry {
    int par = 0;                         // fewest swipes that paint the level from its start
    std::vector<maze::Direction> moves;  // one solution of exactly par swipes
};

class LevelPar {
public:
    static constexpr const char* kFile = "Level/LevelPar.json";

    [[nodiscard]] static LevelPar Load();  // a missing or broken file gives an empty table (logged)
    [[nodiscard]] static LevelPar FromText(std::string_view text, std::string_view file);

    // The level as its file drew it: start cell and floor, whatever has been painted since.
    [[nodiscard]] static maze::LevelGrid StartGrid(const Map& map);
    // "Level/Level_12.json" -> 12; empty for anything else (the built-in fallback level).
    [[nodiscard]] static std::optional<int> FileIndexOf(std::string_view file);

    // The entry for the map's level file when it still solves that level in par swipes; empty otherwise.
    [[nodiscard]] std::optional<ParEntry> For(const Map& map) const;
    [[nodiscard]] std::size_t Size() const { return entries_.size(); }

private:
    std::vector<std::optional<ParEntry>> entries_;  // by file index; empty where the row was unusable
};
