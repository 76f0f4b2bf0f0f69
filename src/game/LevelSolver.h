#pragma once
// Maze rules without a scene: the level grid as a small value, the slide rule and a solver that proves a level can
// be fully painted and finds a short swipe sequence for it. Used by the level generator tool, the shipped-level
// tests and the autoplay.
//   Direction, GridCell, LevelGrid       value types (up = +y, right = +x)
//   LevelSolver::FindStopCell            where one swipe leaves the ball
//   LevelSolver::Solve / SolveLevel      solvability and a swipe sequence
//   LevelSolver::SolveFrom               the same from a level in progress (hints)

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maze {

// Swipe directions on the grid: Up is +y, Right is +x.
enum class Direction : std::uint8_t { Up, Down, Left, Right };

[[nodiscard]] std::string_view ToString(Direction dir);  // "up", "down", "left", "right"

struct GridCell {
    int x = 0;  // column
    int y = 0;  // row, grows upwards
    bool operator==(const GridCell&) const = default;
};

// A level's cells: wall or floor, plus the ball's start cell (always floor). Everything outside is wall.
class LevelGrid {
public:
    LevelGrid() = default;
    LevelGrid(int width, int height);  // all wall, start at (0, 0) until SetStart

    // Rows drawn top first (the first string is the highest y): '#' wall, '.' floor, 'o' start floor.
    // Any other character is wall. Rows shorter than the longest are padded with wall.
    [[nodiscard]] static LevelGrid FromRows(const std::vector<std::string_view>& rows);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool IsInside(GridCell cell) const;
    [[nodiscard]] bool IsFloor(GridCell cell) const;  // false outside the grid
    [[nodiscard]] GridCell Start() const { return start_; }
    [[nodiscard]] int FloorCount() const;

    void SetFloor(GridCell cell, bool isFloor);  // ignored outside the grid
    void SetStart(GridCell cell);                // also makes the cell floor; ignored outside the grid

    bool operator==(const LevelGrid&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> floor_;  // width_ * height_, index x + y * width_
    GridCell start_{};
};

struct SolveOptions {
    // Exact breadth-first search over (ball cell, painted set) stops after this many states; the solver then
    // falls back to a constructive walk that is valid but possibly longer than the minimum.
    std::size_t maxSearchStates = 20000;
    // After the exact search gave up, a beam search keeping this many states per swipe tries to beat the walk
    // (usually within a few percent of the minimum); 0 skips it.
    std::size_t beamWidth = 600;
};

struct SolveResult {
    bool isSolvable = false;         // every floor cell can be painted from the start
    bool isMinimal = false;          // moves is a shortest sequence (the exact search finished)
    std::vector<Direction> moves;    // paints every floor cell when played from the start; empty if unsolvable
    std::size_t searchedStates = 0;  // states the exact search visited (0 when it was skipped)
};

// Slides are deterministic, so the solver works on the graph of resting cells: it decides solvability on the
// condensation of that graph (a walk runs through a chain of strongly connected components, and inside one it can
// take every edge), then looks for a shortest sequence by a capped exact search.
class LevelSolver {
public:
    // The cell where a slide from `from` in `dir` stops: the last floor cell before a wall or the grid edge.
    // Returns `from` when the next cell is already blocked (a bump).
    [[nodiscard]] static GridCell FindStopCell(const LevelGrid& grid, GridCell from, Direction dir);

    [[nodiscard]] static SolveResult Solve(const LevelGrid& grid, const SolveOptions& options = {});

    // The same question asked mid-level: the ball rests on `ball` (a floor cell) and `painted` are already painted
    // (the ball's cell counts as painted either way; cells that are not floor are ignored). The answer's moves paint
    // what is left; isSolvable is false when nothing can finish from here (only a restart can), or when `ball` is
    // not floor. With the ball on the start and nothing painted it answers exactly like Solve.
    [[nodiscard]] static SolveResult SolveFrom(const LevelGrid& grid, GridCell ball,
                                               const std::vector<GridCell>& painted, const SolveOptions& options = {});

    // Plays `moves` from the start and reports whether every floor cell ended up painted.
    [[nodiscard]] static bool PaintsEveryCell(const LevelGrid& grid, const std::vector<Direction>& moves);
};

// Convenience for callers that only need a sequence (default options: shortest when the capped exact search
// finishes, otherwise the shorter of the beam search and the constructive walk); empty when the level cannot be
// fully painted.
[[nodiscard]] std::optional<std::vector<Direction>> SolveLevel(const LevelGrid& grid);

}  // namespace maze
