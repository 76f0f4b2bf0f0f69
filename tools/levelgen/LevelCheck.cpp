#include "LevelCheck.h"

#include "LevelFile.h"
#include "game/LevelGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

namespace {

struct Extent {
    int width = 0;
    int height = 0;
};

Extent FloorExtent(const maze::LevelGrid& grid) {
    const LevelGenerator::Box box = LevelGenerator::FloorBox(grid);
    return {box.xMax - box.xMin + 1, box.yMax - box.yMin + 1};
}

}  // namespace

maze::SolveOptions LevelCheck::ReportSolveOptions() {
    maze::SolveOptions options;
    options.maxSearchStates = 3000000;
    options.beamWidth = 2000;
    return options;
}

std::string LevelCheck::LevelPath(const std::string& dir, int index) {
    return (std::filesystem::path(dir) / ("Level_" + std::to_string(index) + ".json")).string();
}

namespace {

LevelCheck::Row InvalidRow(int index, const std::string& error) {
    return {index, false, fmt::format("| {} | - | - | invalid: {} |", index, error)};
}

LevelCheck::Row SolvedRow(int index, const maze::LevelGrid& grid, const maze::SolveResult& result) {
    const Extent extent = FloorExtent(grid);
    if (!result.isSolvable || !maze::LevelSolver::PaintsEveryCell(grid, result.moves))
        return {index, false,
                fmt::format("| {} | {}x{} | {} | unsolvable |", index, extent.width, extent.height, grid.FloorCount())};
    return {index, true,
            fmt::format("| {} | {}x{} | {} | {}{} |", index, extent.width, extent.height, grid.FloorCount(),
                        result.isMinimal ? "" : "<= ", result.moves.size())};
}

constexpr maze::SolveOptions kWalkOnly{.maxSearchStates = 0, .beamWidth = 0};

// Runs job(0) ... job(count - 1) on up to `threads` threads, the calling one included; each job once.
template <class Job>
void RunPool(int count, int threads, const Job& job) {
    std::atomic<int> claimed{0};
    auto work = [&] {
        for (int k = claimed++; k < count; k = claimed++) job(k);
    };
    threads = std::clamp(threads, 1, std::max(count, 1));
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error& e) {
            // Fewer workers only make the check slower; the calling thread still checks whatever is left.
            std::fprintf(stderr, "levelgen: could start only %d of %d threads (%s), checking with those\n", t, threads,
                         e.what());
            break;
        }
    }
    work();
}

}  // namespace

LevelCheck::Row LevelCheck::CheckFile(const std::string& path, int index, const Options& options) {
    const LevelFile::ReadResult read = LevelFile::Read(path, options.width, options.height);
    if (!read.grid) return InvalidRow(index, read.error);
    return SolvedRow(index, *read.grid,
                     maze::LevelSolver::Solve(*read.grid, options.walkOnly ? kWalkOnly : options.solve));
}

std::vector<LevelCheck::Row> LevelCheck::CheckFolder(const std::string& dir, int count, const Options& options) {
    count = std::max(count, 0);
    std::vector<Row> rows(static_cast<std::size_t>(count));
    // Each job writes only its own level's entries, so no lock is needed and the rows stay in level order.
    // First pass: read every file and take the quick constructive walk, which is the whole answer under walkOnly.
    std::vector<std::optional<maze::LevelGrid>> grids(rows.size());
    std::vector<std::size_t> walkLength(rows.size(), 0);
    RunPool(count, options.threads, [&](int index) {
        const auto i = static_cast<std::size_t>(index);
        LevelFile::ReadResult read = LevelFile::Read(LevelPath(dir, index), options.width, options.height);
        if (!read.grid) {
            rows[i] = InvalidRow(index, read.error);
            return;
        }
        const maze::SolveResult walk = maze::LevelSolver::Solve(*read.grid, kWalkOnly);
        rows[i] = SolvedRow(index, *read.grid, walk);
        walkLength[i] = walk.moves.size();
        // Only a level the solver can paint fully needs the search; the walk already reported the others.
        if (walk.isSolvable) grids[i] = std::move(read.grid);
    });
    if (options.walkOnly) return rows;
    // Second pass: the exact searches, longest walks first. A long walk means a deep search, so the slowest levels
    // start at once instead of one of them running alone at the end.
    std::vector<int> order;
    for (int index = 0; index < count; ++index)
        if (grids[static_cast<std::size_t>(index)]) order.push_back(index);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return walkLength[static_cast<std::size_t>(a)] > walkLength[static_cast<std::size_t>(b)];
    });
    RunPool(static_cast<int>(order.size()), options.threads, [&](int k) {
        const auto i = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
        rows[i] = SolvedRow(order[static_cast<std::size_t>(k)], *grids[i],
                            maze::LevelSolver::Solve(*grids[i], options.solve));
    });
    return rows;
}
