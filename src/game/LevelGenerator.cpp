/*
 * Makes sliding-maze levels by carving a random ball walk out of solid wall and keeping only grids
 * for which the solver reports a minimal solution. Generate and GenerateDaily share the same
 * steps: pick a box, carve, sometimes mirror, drop poor shapes, then solve. Generate keeps the
 * grid whose swipe count lies nearest a target, while GenerateDaily returns the first grid that
 * passes. Each call draws all its choices from one Rng, so adding, dropping or moving a draw
 * changes the levels a seed gives.
 */
#include "game/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>

namespace {

using maze::Direction;
using maze::GridCell;
using maze::LevelGrid;

// Ranges are taken by hand from the engine's raw output (the library's distributions differ between toolchains),
// so a seed's levels are identical everywhere.
template <class Engine>
class Rng {
public:
    explicit Rng(std::uint64_t seed) : engine_(seed) {}
    // For n of 1 or less the engine is not advanced, so such a call does not shift later draws.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    bool Percent(int p) { return Below(100) < p; }

private:
    Engine engine_;
};

// The order matters: Carve lists its options in it and picks by running weight, so reordering
// changes a seed's levels.
constexpr std::array<Direction, 4> kDirections = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

GridCell Step(GridCell c, Direction dir, int n = 1) {
    switch (dir) {
        case Direction::Up:
            return {c.x, c.y + n};
        case Direction::Down:
            return {c.x, c.y - n};
        case Direction::Left:
            return {c.x - n, c.y};
        case Direction::Right:
            return {c.x + n, c.y};
    }
    return c;
}

bool IsVertical(Direction dir) {
    return dir == Direction::Up || dir == Direction::Down;
}

using Box = LevelGenerator::Box;

// Extents chosen so the camera framing always has a deliberate setting: narrow boxes first, the full width later.
// Every box leaves column 0 and row 0 free, so a wall ring shows on all sides.
const std::vector<Box>& BoxesFor(int index) {
    // Bounds read xMin, xMax, yMin, yMax, all inclusive: {2, 6, 3, 8} is 5 columns by 6 rows.
    // Boxes are picked by position, so editing a list alters the levels drawn from it.
    static const std::vector<Box> first{{2, 6, 3, 8}};
    static const std::vector<Box> early{{2, 6, 2, 8}, {1, 6, 3, 9}, {2, 6, 2, 9}, {3, 6, 2, 9}};
    static const std::vector<Box> earlyWide{{1, 7, 2, 9}, {2, 7, 2, 9}};
    static const std::vector<Box> small{{1, 6, 1, 10}, {2, 6, 1, 10}, {2, 6, 1, 11}, {1, 6, 1, 11}, {1, 6, 2, 11}};
    static const std::vector<Box> medium{{3, 7, 1, 11}, {1, 7, 1, 11}, {2, 7, 1, 12},
                                         {1, 7, 2, 12}, {1, 7, 1, 10}, {2, 7, 1, 11}};
    static const std::vector<Box> large{{2, 8, 1, 12}, {1, 8, 1, 12}, {1, 8, 1, 13}, {2, 8, 1, 11},
                                        {1, 8, 2, 13}, {1, 8, 2, 11}, {2, 8, 1, 10}, {1, 8, 1, 10}};
    if (index == 0) return first;
    if (index < 7) return early;
    if (index < 10) return earlyWide;
    if (index < 50) return small;
    if (index < 100) return medium;
    return large;
}

bool Inside(const Box& box, GridCell c) {
    return c.x >= box.xMin && c.x <= box.xMax && c.y >= box.yMin && c.y <= box.yMax;
}

// The ball walk (see the class comment). `reserved` cells stay wall for good, which keeps every earlier slide of
// the walk stopping where it did.
template <class R>
LevelGrid Carve(R& rng, const Box& box, int width, int height, int steps) {
    LevelGrid grid(width, height);
    std::vector<char> reserved(static_cast<std::size_t>(width * height), 0);
    auto isReserved = [&](GridCell c) { return reserved[static_cast<std::size_t>(c.x + c.y * width)] != 0; };
    GridCell at{box.xMin + rng.Below(box.xMax - box.xMin + 1), box.yMin + rng.Below(box.yMax - box.yMin + 1)};
    grid.SetStart(at);
    std::optional<Direction> last;
    struct Option {
        Direction dir;
        int length;
        int weight;
    };
    for (int step = 0; step < steps; ++step) {
        std::vector<Option> options;
        int total = 0;
        for (const Direction dir : kDirections) {
            int fresh = 0;
            for (int k = 1;; ++k) {
                const GridCell c = Step(at, dir, k);
                // Inside has to come first, because the reserved lookup does no bounds check of
                // its own.
                if (!Inside(box, c) || isReserved(c)) break;
                fresh += grid.IsFloor(c) ? 0 : 1;
                const GridCell beyond = Step(c, dir);
                if (Inside(box, beyond) && grid.IsFloor(beyond)) continue;  // the slide would not stop here
                // Slides that open new cells are favoured, and a turn counts triple. Three fresh
                // cells weigh 7, or 21 after a turn; five or more weigh 9 or 27; a slide over open
                // floor alone weighs 1 or 3.
                int weight = fresh > 0 ? 4 + std::min(fresh, 5) : 1;
                if (last && IsVertical(*last) != IsVertical(dir)) weight *= 3;
                options.push_back({dir, k, weight});
                total += weight;
            }
        }
        // The fallback to options.back() below needs at least one entry.
        if (options.empty()) break;
        // A weighted pick: with weights 7 and 21 the total is 28, so 0 to 6 take the first option
        // and 7 to 27 the second.
        int pick = rng.Below(total);
        const Option* chosen = &options.back();
        for (const Option& option : options) {
            if (pick < option.weight) {
                chosen = &option;
                break;
            }
            pick -= option.weight;
        }
        for (int k = 1; k <= chosen->length; ++k) grid.SetFloor(Step(at, chosen->dir, k), true);
        at = Step(at, chosen->dir, chosen->length);
        const GridCell beyond = Step(at, chosen->dir);
        // The option test made sure this cell is not floor, so a reserved cell is never one
        // already opened. Past the box edge nothing needs reserving, since the walk cannot go
        // there.
        if (Inside(box, beyond)) reserved[static_cast<std::size_t>(beyond.x + beyond.y * width)] = 1;
        last = chosen->dir;
    }
    return grid;
}

// Left-right mirror inside the box, added to the original: symmetric shapes read well on a phone.
void MirrorInto(LevelGrid& grid, const Box& box) {
    // In a box from column 1 to 8, column 2 is copied to 7. Reserved walls are not consulted, so
    // the carved walk may stop solving the level; the solver therefore has to run after this.
    for (int y = box.yMin; y <= box.yMax; ++y) {
        for (int x = box.xMin; x <= box.xMax; ++x) {
            if (grid.IsFloor({x, y})) grid.SetFloor({box.xMin + box.xMax - x, y}, true);
        }
    }
}

bool ReachesBox(const LevelGrid& grid, const Box& box) {
    const Box floor = LevelGenerator::FloorBox(grid);
    // The left, right and top edges must be touched exactly, while the bottom may fall one row
    // short: with yMin 1, a lowest floor row of 1 or 2 passes.
    return floor.xMin == box.xMin && floor.xMax == box.xMax && floor.yMax == box.yMax && floor.yMin <= box.yMin + 1;
}

// Open 2x2 squares; a few make rooms, many make the level read as noise.
int OpenSquares(const LevelGrid& grid) {
    int count = 0;
    for (int y = 0; y + 1 < grid.Height(); ++y) {
        for (int x = 0; x + 1 < grid.Width(); ++x) {
            // Overlapping squares count separately, so an open 3x3 room adds 4.
            count += grid.IsFloor({x, y}) && grid.IsFloor({x + 1, y}) && grid.IsFloor({x, y + 1}) &&
                     grid.IsFloor({x + 1, y + 1});
        }
    }
    return count;
}

}  // namespace

LevelGenerator::LevelGenerator(std::uint64_t seed, int width, int height)
    : seed_(seed), width_(width), height_(height) {}

void LevelGenerator::SwipeRange(int index, int& low, int& high) {
    if (index == 0) {
        low = 2;
        high = 3;  // the first level teaches the slide, nothing more
        return;
    }
    // The centre climbs from 3 to 30 at index 228 and stays there, faster at first because the
    // exponent is below 1. Index 100 gives about 17, hence 13 to 22, and the minimum then lifts
    // low to 15.
    const double centre = 3.0 + 27.0 * std::pow(std::clamp(index, 0, 228) / 228.0, 0.8);
    low = static_cast<int>(std::lround(centre * 0.85 - 1.0));
    high = static_cast<int>(std::lround(centre * 1.2 + 2.0));
    low = std::max(low, index >= 100 ? 15 : 3);
    high = std::min(high, 40);
}

LevelGenerator::Level LevelGenerator::Generate(int index, const std::vector<LevelGrid>& avoid) const {
    Rng<std::mt19937_64> rng(seed_ * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(index) * 0xD1B54A32D192ED03ULL +
                             1);
    int low = 0;
    int high = 0;
    SwipeRange(index, low, high);
    // A target inside the range, so neighbouring levels differ instead of all sitting at the easy end.
    const int target = low + rng.Below(high - low + 1);
    const std::vector<Box>& boxes = BoxesFor(index);
    maze::SolveOptions exact;
    exact.maxSearchStates = 1500000;
    exact.beamWidth = 0;  // only exact minimums are kept, so a near-minimal answer is of no use here
    Level best;
    int bestDistance = 1 << 30;
    for (int attempt = 0; attempt < 20000; ++attempt) {
        const Box& box = boxes[static_cast<std::size_t>(rng.Below(static_cast<int>(boxes.size())))];
        // The walk is at least as long as the target, since the solver may find a shorter way: a
        // target of 10 gives 10 to 19 steps.
        const int steps = target + rng.Below(target / 2 + 2) + rng.Below(4);
        LevelGrid grid = Carve(rng, box, width_, height_, steps);
        // Below index 15 the percent roll is skipped altogether, so it uses up no draw.
        if (index >= 15 && rng.Percent(22)) MirrorInto(grid, box);
        if (!ReachesBox(grid, box)) continue;
        // At most one open square per five floor cells: 50 cells allow 10 squares. The cheap tests
        // all stand before the costly solve.
        if (OpenSquares(grid) * 5 > grid.FloorCount()) continue;
        if (std::find(avoid.begin(), avoid.end(), grid) != avoid.end()) continue;
        const maze::SolveResult result = maze::LevelSolver::Solve(grid, exact);
        if (!result.isSolvable || !result.isMinimal) continue;
        const int swipes = static_cast<int>(result.moves.size());
        const int outside = swipes < low ? low - swipes : swipes > high ? swipes - high : 0;
        // The factor 100 outweighs any gap within the range, so a count inside it beats one
        // outside. For 15 to 22 with target 20, 15 swipes score 5 and 24 score 204.
        const int distance = outside * 100 + std::abs(swipes - target);
        if (distance < bestDistance) {
            best = {std::move(grid), swipes, result.moves};
            bestDistance = distance;
        }
        if (distance <= 1) break;
    }
    // After the last attempt this may be a level outside the range, or a default Level if no grid
    // passed.
    return best;
}

std::uint64_t SplitMix64::operator()() {
    // The state is a plain counter with an odd step, so it visits all 2^64 values before
    // repeating. The mixing works on the copy z and must not feed back into state_.
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

LevelGenerator::Level LevelGenerator::GenerateDaily(std::uint64_t seed, int width, int height) {
    Rng<SplitMix64> rng(seed);
    // Full-width boxes: a daily is a level of the late game's size, never a tutorial.
    static const std::vector<Box> boxes{{1, 8, 1, 12}, {1, 8, 1, 13}, {1, 8, 2, 13}, {2, 8, 1, 12}, {1, 8, 2, 11}};
    maze::SolveOptions exact;
    exact.maxSearchStates = kDailySearchStates;
    exact.beamWidth = 0;
    for (int attempt = 0; attempt < kDailyAttempts; ++attempt) {
        const Box& box = boxes[static_cast<std::size_t>(rng.Below(static_cast<int>(boxes.size())))];
        LevelGrid grid = Carve(rng, box, width, height, 14 + rng.Below(10));
        if (rng.Percent(22)) MirrorInto(grid, box);
        // Floor is counted after mirroring, so cells added by the mirror help reach the minimum.
        if (grid.FloorCount() < kDailyMinFloor || !ReachesBox(grid, box)) continue;
        if (OpenSquares(grid) * 5 > grid.FloorCount()) continue;
        const maze::SolveResult result = maze::LevelSolver::Solve(grid, exact);
        if (!result.isSolvable || !result.isMinimal || static_cast<int>(result.moves.size()) < kDailyMinPar) continue;
        return {std::move(grid), static_cast<int>(result.moves.size()), result.moves};
    }
    // All attempts failed; the caller gets a default Level and has to check for it.
    return {};
}

LevelGenerator::Box LevelGenerator::FloorBox(const LevelGrid& grid) {
    // The bounds start inside out so the first floor cell sets all four. A grid without floor
    // keeps xMax at -1, below xMin.
    Box box{grid.Width(), -1, grid.Height(), -1};
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            if (!grid.IsFloor({x, y})) continue;
            box.xMin = std::min(box.xMin, x);
            box.xMax = std::max(box.xMax, x);
            box.yMin = std::min(box.yMin, y);
            box.yMax = std::max(box.yMax, y);
        }
    }
    return box;
}
