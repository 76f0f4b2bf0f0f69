#pragma once
// What the hint says about a level in progress: the first swipe of a shortest way to paint what is left from the
// cell the ball rests on, or a restart when nothing can finish from here. Also the level's par, the fewest swipes
// that paint it from the start. Plain rules on the Map, so tests and the hint arrow ask the same functions.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/LevelSolver.h"

class Map;

enum class HintKind : std::uint8_t { None, Swipe, Restart };

struct HintAnswer {
    HintKind kind = HintKind::None;
    maze::Direction dir = maze::Direction::Up;  // meaningful for Swipe only
    bool operator==(const HintAnswer&) const = default;
};

class LevelHint {
public:
    // Exact searches stop after this many states; far above what the largest shipped level needs from any state,
    // so an answer that is not proven shortest means a level unlike the shipped ones.
    static constexpr std::size_t kMaxSearchStates = 200000;

    // The ball rests on `ball`; it is passed in because a bump leaves the map without a ball cell. None when
    // nothing is left to paint or the search gave up (no hint beats a wrong one).
    [[nodiscard]] static HintAnswer ForMap(const Map& map, maze::GridCell ball);
    [[nodiscard]] static std::string_view ToString(HintAnswer hint);  // "up".."right", "restart", "none"
    // The proven minimum of swipes from the level's start, read before the first swipe; empty when unproven.
    [[nodiscard]] static std::optional<int> ParFor(const Map& map);
};
