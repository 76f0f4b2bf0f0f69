#pragma once
// Builds the level set from a seed. Each level is carved by a ball walk: the walk picks a direction and a length,
// opens that straight corridor and reserves the cell after its end as wall, so every slide of the walk stays valid
// and the walk itself proves the level can be painted. The solver then measures the real minimum and the level is
// kept only if that minimum sits on the difficulty curve for its index.

#include "game/LevelSolver.h"

#include <cstdint>
#include <vector>

class LevelGenerator {
public:
    struct Box {
        int xMin = 0;  // floor extents the level must reach exactly (the camera frames by them)
        int xMax = 0;
        int yMin = 0;
        int yMax = 0;
    };

    struct Level {
        maze::LevelGrid grid;
        int minimumSwipes = 0;
    };

    LevelGenerator(std::uint64_t seed, int width, int height);

    // Deterministic for (seed, index, avoid); never returns a grid equal to one in `avoid`.
    [[nodiscard]] Level Generate(int index, const std::vector<maze::LevelGrid>& avoid) const;

    // The smallest box holding every floor cell; an empty grid gives xMax < xMin.
    [[nodiscard]] static Box FloorBox(const maze::LevelGrid& grid);

    // The difficulty curve: the range of minimum swipes a level at `index` must need.
    static void SwipeRange(int index, int& low, int& high);

private:
    std::uint64_t seed_ = 0;
    int width_ = 0;   // grid columns
    int height_ = 0;  // grid rows
};
