// levelgen: writes the shipped level files from a seed and proves that each one can be fully painted.
//   levelgen --generate --seed N --out DIR    Level_0.json ... Level_228.json
//   levelgen --check DIR [--jobs N]           one table row per level, exit 1 if any is missing, invalid or unsolvable
//   levelgen --check DIR --walk-only          the same rows from the constructive walk alone (a quick upper bound)
//   levelgen --daily FROM DAYS                "DATE ID PAR" for DAYS dates from FROM; exit 1 if any breaks the rules

#include "LevelCheck.h"
#include "LevelFile.h"
#include "engine/Debug.h"
#include "game/DailyPuzzle.h"
#include "game/LevelGenerator.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sched.h>
#endif

namespace {

// Cores this process may run on: under `taskset -c 0` that is one, whatever the machine has.
int UsableCores() {
#if defined(__GLIBC__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

std::string LevelPath(const std::string& dir, int index) {
    return LevelCheck::LevelPath(dir, index);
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

int Check(const std::string& dir, int count, const LevelCheck::Options& options) {
    const auto begin = std::chrono::steady_clock::now();
    const std::vector<LevelCheck::Row> rows = LevelCheck::CheckFolder(dir, count, options);
    std::printf("| Level | Size | Floor cells | Minimum swipes |\n|---:|:---:|---:|---:|\n");
    int solvable = 0;
    for (const LevelCheck::Row& row : rows) {
        std::printf("%s\n", row.text.c_str());
        if (row.isSolvable) ++solvable;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
    std::printf("\n%d/%d solvable\n", solvable, count);
    std::fprintf(stderr, "levelgen: checked %d levels in %lld ms on %d threads\n", count, static_cast<long long>(ms),
                 options.threads);
    return solvable == count ? 0 : 1;
}

// Every day from `from` on: generated, proved, checked against the daily rules and against the other days.
int Daily(const std::string& from, int days) {
    if (!DailyPuzzle::DayNumber(from)) {
        std::fprintf(stderr, "levelgen: --daily: '%s' is not a date like 2027-01-01\n", from.c_str());
        return 2;
    }
    std::set<std::string> ids;
    int failures = 0;
    long long worstMs = 0;
    std::string worstDate;
    for (int i = 0; i < days; ++i) {
        const std::string date = DailyPuzzle::Shift(from, i);
        const auto begin = std::chrono::steady_clock::now();
        const DailyLevel daily = DailyPuzzle::ForDate(date);
        const long long ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
        if (ms > worstMs || worstDate.empty()) {
            worstMs = ms;
            worstDate = date;
        }
        std::string problem;
        if (!daily.IsValid()) {
            problem = "no level met the rules";
        } else if (daily.grid.Width() != DailyPuzzle::kWidth || daily.grid.Height() != DailyPuzzle::kHeight) {
            problem = "not the regular grid";
        } else if (daily.shortest.par < LevelGenerator::kDailyMinPar) {
            problem = "par below " + std::to_string(LevelGenerator::kDailyMinPar);
        } else if (daily.grid.FloorCount() < LevelGenerator::kDailyMinFloor) {
            problem = "fewer than " + std::to_string(LevelGenerator::kDailyMinFloor) + " floor cells";
        } else if (!ids.insert(daily.id).second) {
            problem = "the same level as an earlier day";
        }
        std::printf("%s %s %d\n", date.c_str(), daily.IsValid() ? daily.id.c_str() : "-", daily.shortest.par);
        if (!problem.empty()) {
            std::fprintf(stderr, "levelgen: daily %s: %s\n", date.c_str(), problem.c_str());
            ++failures;
        }
    }
    std::fflush(stdout);
    std::fprintf(stderr, "levelgen: %d days from %s, %d failed; slowest %s in %lld ms\n", days, from.c_str(), failures,
                 worstDate.c_str(), worstMs);
    return failures == 0 ? 0 : 1;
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
    // Every usable core by default: the levels are independent and the rows are printed in level order anyway.
    int jobs = UsableCores();
    bool walkOnly = false;
    std::vector<std::string> daily;
    app.add_flag("--generate", generate, "write Level_0.json ... from --seed into --out");
    app.add_option("--seed", seed, "seed of the level set");
    app.add_option("--out", outDir, "folder for generated files");
    app.add_option("--check", checkDir, "folder of level files to validate and solve");
    app.add_option("--count", count, "number of levels")->check(CLI::Range(1, 100000));
    app.add_option("--width", width, "grid columns")->check(CLI::Range(1, 1000));
    app.add_option("--height", height, "grid rows")->check(CLI::Range(1, 1000));
    app.add_option("--jobs", jobs, "levels checked at once (default: every usable core)")->check(CLI::Range(1, 1024));
    app.add_flag("--walk-only", walkOnly, "--check with the constructive walk alone: quick, swipe counts not minimal");
    app.add_option("--daily", daily, "FROM DAYS: the daily level of DAYS dates from FROM (2027-01-01 365)")
        ->expected(2);
    CLI11_PARSE(app, argc, argv);
    engine::Debug::SetStderrEnabled(false);
#if defined(__GLIBC__)
    // The searches allocate and free tens of megabytes per level. Kept in the allocator instead of going back to the
    // system, that memory is reused by the next level without fresh page faults, which otherwise serialise the
    // threads of --check on the process's address-space lock.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
    if (!daily.empty()) {
        char* end = nullptr;
        const long days = std::strtol(daily[1].c_str(), &end, 10);
        if (end == daily[1].c_str() || *end != '\0' || days < 1 || days > 100000) {
            std::fprintf(stderr, "levelgen: --daily: DAYS must be a whole number from 1 to 100000\n");
            return 2;
        }
        return Daily(daily[0], static_cast<int>(days));
    }
    if (generate) {
        if (outDir.empty()) {
            std::fprintf(stderr, "levelgen: --generate needs --out DIR\n");
            return 2;
        }
        return Generate(seed, outDir, count, width, height);
    }
    if (!checkDir.empty()) {
        LevelCheck::Options options;
        options.width = width;
        options.height = height;
        options.threads = jobs;
        options.walkOnly = walkOnly;
        options.solve = LevelCheck::ReportSolveOptions();
        return Check(checkDir, count, options);
    }
    std::fprintf(stderr, "%s", app.help().c_str());
    return 2;
}
