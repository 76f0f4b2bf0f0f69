// levelpar DIR   reads DIR/Level_<n>.json for n = 0, 1, ... until one is missing and writes DIR/LevelPar.json:
//                per level its par (the proven fewest swipes) and one shortest solution ("u", "d", "l", "r").
// An exhaustive search per level, so it takes a while on the long levels; the game reads the result instead of
// searching at every level start. Exit 1 when a level cannot be read or its minimum is not proven.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/LevelSolver.h"

namespace {

constexpr int kGridWidth = 10;
constexpr int kGridHeight = 15;

bool ReadLevel(const std::string& path, maze::LevelGrid& grid) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.contains("arrToolData") || !root["arrToolData"].is_array()) return false;
    grid = maze::LevelGrid(kGridWidth, kGridHeight);
    for (const nlohmann::json& e : root["arrToolData"]) {
        if (!e.is_object()) return false;
        const maze::GridCell cell{e.value("x", -1), e.value("y", -1)};
        if (!grid.IsInside(cell)) return false;
        if (e.value("id", 0) == 1) {
            grid.SetStart(cell);
        } else {
            grid.SetFloor(cell, true);
        }
    }
    return true;
}

char Letter(maze::Direction dir) {
    return maze::ToString(dir).front();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelpar DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    maze::SolveOptions options;
    options.maxSearchStates = 20000000;
    options.beamWidth = 0;
    std::string out = "{\"levels\": [";
    int count = 0;
    for (int index = 0;; ++index) {
        const std::string path = dir + "/Level_" + std::to_string(index) + ".json";
        if (!std::filesystem::exists(path)) break;
        maze::LevelGrid grid;
        if (!ReadLevel(path, grid)) {
            std::fprintf(stderr, "levelpar: %s cannot be read\n", path.c_str());
            return 1;
        }
        const maze::SolveResult result = maze::LevelSolver::Solve(grid, options);
        if (!result.isSolvable || !result.isMinimal) {
            std::fprintf(stderr, "levelpar: %s has no proven minimum\n", path.c_str());
            return 1;
        }
        std::string moves;
        for (const maze::Direction dir : result.moves) moves += Letter(dir);
        // One level a line, so a regenerated level shows as a one-line change.
        const nlohmann::json entry{{"par", result.moves.size()}, {"moves", moves}};
        out += std::string(count++ == 0 ? "\n" : ",\n") + entry.dump();
    }
    std::ofstream(dir + "/LevelPar.json") << out << "\n]}\n";
    std::fprintf(stderr, "levelpar: %d levels\n", count);
    return 0;
}
