#include "game/LevelHint.h"

#include <vector>

#include "game/Map.h"

namespace {

maze::SolveOptions HintOptions() {
    maze::SolveOptions options;
    options.maxSearchStates = LevelHint::kMaxSearchStates;
    options.beamWidth = 0;  // only a proven answer is shown, so the approximate pass would be wasted
    return options;
}

}  // namespace

HintAnswer LevelHint::ForMap(const Map& map, maze::GridCell ball) {
    std::vector<maze::GridCell> painted;
    for (int x = 0; x < map.Width(); ++x) {
        for (int y = 0; y < map.Height(); ++y) {
            const int code = map.At({x, y});
            if (code == Map::kPainted || code == Map::kBall) painted.push_back({x, y});
        }
    }
    if (map.Count(Map::kFloor) == 0) return {};
    const maze::SolveResult result = maze::LevelSolver::SolveFrom(map.ToLevelGrid(), ball, painted, HintOptions());
    if (!result.isSolvable) return {HintKind::Restart};
    if (!result.isMinimal || result.moves.empty()) return {};
    return {HintKind::Swipe, result.moves.front()};
}

std::string_view LevelHint::ToString(HintAnswer hint) {
    switch (hint.kind) {
        case HintKind::None:
            return "none";
        case HintKind::Restart:
            return "restart";
        case HintKind::Swipe:
            return maze::ToString(hint.dir);
    }
    return "none";
}

std::optional<int> LevelHint::ParFor(const Map& map) {
    const maze::LevelGrid grid = map.ToLevelGrid();
    const maze::SolveResult result = maze::LevelSolver::SolveFrom(grid, grid.Start(), {}, HintOptions());
    if (!result.isSolvable || !result.isMinimal) return std::nullopt;
    return static_cast<int>(result.moves.size());
}
