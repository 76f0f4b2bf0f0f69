#include "LevelCheck.h"

#include "LevelFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

struct Extent {
    int width = 0;
    int height = 0;
};

Extent FloorExtent(const maze::LevelGrid& grid) {
    int xMin = grid.Width(), xMax = -1, yMin = grid.Height(), yMax = -1;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            if (!grid.IsFloor({x, y})) continue;
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    }
    return {xMax - xMin + 1, yMax - yMin + 1};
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

LevelCheck::Row LevelCheck::CheckFile(const std::string& path, int index, const Options& options) {
    Row row;
    row.index = index;
    const LevelFile::ReadResult read = LevelFile::Read(path, options.width, options.height);
    if (!read.grid) {
        row.text = fmt::format("| {} | - | - | invalid: {} |", index, read.error);
        return row;
    }
    maze::SolveOptions solve = options.solve;
    if (options.walkOnly) solve = {.maxSearchStates = 0, .beamWidth = 0};
    const maze::SolveResult result = maze::LevelSolver::Solve(*read.grid, solve);
    const Extent extent = FloorExtent(*read.grid);
    if (!result.isSolvable || !maze::LevelSolver::PaintsEveryCell(*read.grid, result.moves)) {
        row.text = fmt::format("| {} | {}x{} | {} | unsolvable |", index, extent.width, extent.height,
                               read.grid->FloorCount());
        return row;
    }
    row.isSolvable = true;
    row.text = fmt::format("| {} | {}x{} | {} | {}{} |", index, extent.width, extent.height, read.grid->FloorCount(),
                           result.isMinimal ? "" : "<= ", result.moves.size());
    return row;
}

std::vector<LevelCheck::Row> LevelCheck::CheckFolder(const std::string& dir, int count, const Options& options) {
    std::vector<Row> rows(static_cast<std::size_t>(std::max(count, 0)));
    // Each worker claims the next unchecked level and writes only its own row, so no lock is needed and the rows
    // stay in level order. Claims run from the last level down: the difficulty curve puts the slow searches at
    // the end, and starting them first keeps one of them from finishing alone after everything else.
    std::atomic<int> claimed{0};
    auto work = [&] {
        for (int k = claimed++; k < count; k = claimed++) {
            const int index = count - 1 - k;
            rows[static_cast<std::size_t>(index)] = CheckFile(LevelPath(dir, index), index, options);
        }
    };
    const int threads = std::clamp(options.threads, 1, std::max(count, 1));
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
    return rows;
}
