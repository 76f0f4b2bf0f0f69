// levelgen: writes the shipped level files from a seed and proves that each one can be fully painted.
//   levelgen --generate --seed N --out DIR    Level_0.json ... Level_228.json
//   levelgen --check DIR                      one table row per level, exit 1 if any is missing, invalid or unsolvable

#include "LevelFile.h"
#include "LevelGenerator.h"
#include "engine/Debug.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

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

std::string LevelPath(const std::string& dir, int index) {
    return (std::filesystem::path(dir) / ("Level_" + std::to_string(index) + ".json")).string();
}

int Generate(std::uint64_t seed, const std::string& outDir, int count, int width, int height) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "levelgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    const LevelGenerator generator(seed, width, height);
    std::vector<maze::LevelGrid> made;
    for (int index = 0; index < count; ++index) {
        LevelGenerator::Level level = generator.Generate(index, made);
        int low = 0;
        int high = 0;
        LevelGenerator::SwipeRange(index, low, high);
        if (level.grid.FloorCount() == 0) {
            std::fprintf(stderr, "levelgen: no level found for index %d\n", index);
            return 1;
        }
        if (level.minimumSwipes < low || level.minimumSwipes > high) {
            std::fprintf(stderr, "levelgen: level %d needs %d swipes, outside %d-%d; kept the closest\n", index,
                         level.minimumSwipes, low, high);
        }
        std::string error;
        if (!LevelFile::Write(LevelPath(outDir, index), level.grid, error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("Level_%d: %d floor cells, %d swipes\n", index, level.grid.FloorCount(), level.minimumSwipes);
        std::fflush(stdout);
        made.push_back(std::move(level.grid));
    }
    return 0;
}

int Check(const std::string& dir, int count, int width, int height) {
    const auto begin = std::chrono::steady_clock::now();
    maze::SolveOptions options;
    options.maxSearchStates = 3000000;  // the table reports exact minimums where this is enough
    options.beamWidth = 2000;
    int solvable = 0;
    std::printf("| Level | Size | Floor cells | Minimum swipes |\n|---:|:---:|---:|---:|\n");
    for (int index = 0; index < count; ++index) {
        const LevelFile::ReadResult read = LevelFile::Read(LevelPath(dir, index), width, height);
        if (!read.grid) {
            std::printf("| %d | - | - | invalid: %s |\n", index, read.error.c_str());
            continue;
        }
        const maze::SolveResult result = maze::LevelSolver::Solve(*read.grid, options);
        const Extent extent = FloorExtent(*read.grid);
        if (!result.isSolvable || !maze::LevelSolver::PaintsEveryCell(*read.grid, result.moves)) {
            std::printf("| %d | %dx%d | %d | unsolvable |\n", index, extent.width, extent.height,
                        read.grid->FloorCount());
            continue;
        }
        ++solvable;
        std::printf("| %d | %dx%d | %d | %s%zu |\n", index, extent.width, extent.height, read.grid->FloorCount(),
                    result.isMinimal ? "" : "<= ", result.moves.size());
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
    std::printf("\n%d/%d solvable\n", solvable, count);
    std::fprintf(stderr, "levelgen: checked %d levels in %lld ms\n", count, static_cast<long long>(ms));
    return solvable == count ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates the level files and proves each one solvable"};
    bool generate = false;
    std::uint64_t seed = 1;
    std::string outDir;
    std::string checkDir;
    int count = 229;
    int width = 10;
    int height = 15;
    app.add_flag("--generate", generate, "write Level_0.json ... from --seed into --out");
    app.add_option("--seed", seed, "seed of the level set");
    app.add_option("--out", outDir, "folder for generated files");
    app.add_option("--check", checkDir, "folder of level files to validate and solve");
    app.add_option("--count", count, "number of levels")->check(CLI::Range(1, 100000));
    app.add_option("--width", width, "grid columns")->check(CLI::Range(1, 1000));
    app.add_option("--height", height, "grid rows")->check(CLI::Range(1, 1000));
    CLI11_PARSE(app, argc, argv);
    engine::Debug::SetStderrEnabled(false);
    if (generate) {
        if (outDir.empty()) {
            std::fprintf(stderr, "levelgen: --generate needs --out DIR\n");
            return 2;
        }
        return Generate(seed, outDir, count, width, height);
    }
    if (!checkDir.empty()) return Check(checkDir, count, width, height);
    std::fprintf(stderr, "%s", app.help().c_str());
    return 2;
}
