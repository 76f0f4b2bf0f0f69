#pragma once
// What the hint says about a level in progress: the first swipe of a shortest way to paint what is left from the
// cell the ball rests on, or a restart when nothing can finish from here. Plain rules on the Map, so tests and the
// hint arrow ask the same function.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/LevelPar.h"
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
    // Exact searches stop after this many states; every shipped level is proven from its start in far fewer, so
    // an answer that is not proven shortest means a level unlike the shipped ones.
    static constexpr std::size_t kMaxSearchStates = 200000;

    // The ball rests on `ball`; it is passed in because a bump leaves the map without a ball cell. A state on the
    // level's shipped shortest solution is answered from it at once (the rest of a shortest solution is a shortest
    // solution of the rest); any other state is searched. None when nothing is left to paint or the search gave
    // up (no hint beats a wrong one).
    [[nodiscard]] static HintAnswer ForMap(const Map& map, maze::GridCell ball,
                                           const std::optional<ParEntry>& shortest = std::nullopt);
    [[nodiscard]] static std::string_view ToString(HintAnswer hint);  // "up".."right", "restart", "none"
};
