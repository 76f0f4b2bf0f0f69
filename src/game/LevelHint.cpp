/*
 * Answers a hint in two stages, the cheap one first. ForMap replays the level's stored solution on
 * a fresh grid and, if the state on screen lies on that path, returns the swipe that follows.
 * Otherwise it hands the painted cells and the ball's cell to the solver and turns the result into
 * a swipe, a restart or no hint. Nothing is kept between calls, and the map is only read.
 */
#include "game/LevelHint.h"

#include <vector>

#include "game/LevelPar.h"
#include "game/Map.h"

namespace {

maze::SolveOptions HintOptions() {
    maze::SolveOptions options;
    options.maxSearchStates = LevelHint::kMaxSearchStates;
    options.beamWidth = 0;  // only a proven answer is shown, so the approximate pass would be wasted
    return options;
}

// The swipe after the shipped solution's first k swipes when they lead exactly to this state.
std::optional<maze::Direction> AlongShortest(const Map& map, maze::GridCell ball, const ParEntry& shortest) {
    const maze::LevelGrid grid = LevelPar::StartGrid(map);
    const auto indexOf = [&](maze::GridCell c) { return static_cast<std::size_t>(c.x + c.y * grid.Width()); };
    std::vector<char> painted(static_cast<std::size_t>(grid.Width() * grid.Height()), 0);
    std::size_t paintedCount = 0;
    const auto paint = [&](maze::GridCell c) {
        if (painted[indexOf(c)] == 0) ++paintedCount;
        painted[indexOf(c)] = 1;
    };
    // Serves as a cheap filter: the cell-by-cell check runs only when the ball's cell and the
    // number of painted cells both agree.
    const std::size_t wanted = static_cast<std::size_t>(map.Count(Map::kPainted) + map.Count(Map::kBall));
    maze::GridCell at = grid.Start();
    paint(at);
    for (const maze::Direction dir : shortest.moves) {
        // Tested before each swipe is replayed, so the untouched start counts too. With moves u,
        // r, d and a state reached by u alone, the second pass matches and returns Right.
        if (at == ball && paintedCount == wanted) {
            bool same = true;
            for (int x = 0; x < grid.Width() && same; ++x) {
                for (int y = 0; y < grid.Height() && same; ++y) {
                    const int code = map.At({x, y});
                    same = (painted[indexOf({x, y})] != 0) ==
                           (code == Map::kPainted || code == Map::kBall || (x == ball.x && y == ball.y));
                }
            }
            if (same) return dir;
        }
        // A swipe against a wall gives stop equal to at, so the loop below paints nothing.
        const maze::GridCell stop = maze::LevelSolver::FindStopCell(grid, at, dir);
        for (maze::GridCell c = at; !(c == stop);) {
            c.x += dir == maze::Direction::Right ? 1 : dir == maze::Direction::Left ? -1 : 0;
            c.y += dir == maze::Direction::Up ? 1 : dir == maze::Direction::Down ? -1 : 0;
            paint(c);
        }
        at = stop;
    }
    return std::nullopt;
}

}  // namespace

HintAnswer LevelHint::ForMap(const Map& map, maze::GridCell ball, const std::optional<ParEntry>& shortest) {
    if (map.Count(Map::kFloor) == 0) return {};
    if (shortest) {
        if (const std::optional<maze::Direction> next = AlongShortest(map, ball, *shortest))
            return {HintKind::Swipe, *next};
    }
    std::vector<maze::GridCell> painted;
    for (int x = 0; x < map.Width(); ++x) {
        for (int y = 0; y < map.Height(); ++y) {
            const int code = map.At({x, y});
            if (code == Map::kPainted || code == Map::kBall) painted.push_back({x, y});
        }
    }
    const maze::SolveResult result = maze::LevelSolver::SolveFrom(map.ToLevelGrid(), ball, painted, HintOptions());
    // The solver settles solvability before its capped search, so running out of states never
    // turns into a restart hint; it leaves isMinimal false and gives no hint.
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
