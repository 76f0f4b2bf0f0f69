#pragma once
// Builds the level set from a seed. Each level is carved by a ball walk: the walk picks a direction and a length,
// opens that straight corridor and reserves the cell after its end as wall, so every slide of the walk stays valid
// and the walk itself proves the level can be painted. The solver then measures the real minimum and the level is
// kept only if that minimum sits on the difficulty curve for its index.

#include "game/LevelSolver.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A pseudo-random sequence defined here bit for bit, so a seed means the same on every compiler and library.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t operator()();

private:
    std::uint64_t state_ = 0;
};

class LevelGenerator {
public:
    // The daily level's rules: a late-game size, a real puzzle, and a proof that stays quick.
    static constexpr int kDailyMinPar = 8;                     // swipes
    static constexpr int kDailyMinFloor = 60;                  // floor cells
    static constexpr int kDailyAttempts = 4000;                // carved grids tried before giving up
    static constexpr std::size_t kDailySearchStates = 400000;  // exact-search cap per tried grid

    struct Box {
        int xMin = 0;  // floor extents the level must reach exactly (the camera frames by them)
        int xMax = 0;
        int yMin = 0;
        int yMax = 0;
    };

    struct Level {
        maze::LevelGrid grid;
        int minimumSwipes = 0;
        std::vector<maze::Direction> moves;  // one solution of minimumSwipes swipes
    };

    LevelGenerator(std::uint64_t seed, int width, int height);

    // Deterministic for (seed, index, avoid); never returns a grid equal to one in `avoid`.
    [[nodiscard]] Level Generate(int index, const std::vector<maze::LevelGrid>& avoid) const;

    // The daily level for `seed` (drawn with SplitMix64): proved with its par, kDailyMinPar swipes or more and
    // kDailyMinFloor floor cells or more. An empty grid when no attempt met the rules.
    [[nodiscard]] static Level GenerateDaily(std::uint64_t seed, int width, int height);

    // The smallest box holding every floor cell; an empty grid gives xMax < xMin.
    [[nodiscard]] static Box FloorBox(const maze::LevelGrid& grid);

    // The difficulty curve: the range of minimum swipes a level at `index` must need.
    static void SwipeRange(int index, int& low, int& high);

private:
    std::uint64_t seed_ = 0;
    int width_ = 0;   // grid columns
    int height_ = 0;  // grid rows
};
