#pragma once
// The level report of `levelgen --check`: reads, validates and solves every level file of a folder and gives one
// table row per level. Levels are independent, so they are solved on a pool of threads; rows always come back in
// level order, whatever order the threads finish in.

#include "game/LevelSolver.h"

#include <string>
#include <vector>

class LevelCheck {
public:
    struct Options {
        int width = 10;                 // grid columns
        int height = 15;                // grid rows
        int threads = 1;                // worker threads; < 1 counts as 1
        bool walkOnly = false;          // constructive walk only: no exact or beam search (quick, not minimal)
        maze::SolveOptions solve = {};  // ignored under walkOnly
    };

    // The solver settings of the shipped report: exact minimums wherever 3,000,000 states suffice.
    [[nodiscard]] static maze::SolveOptions ReportSolveOptions();

    struct Row {
        int index = 0;
        bool isSolvable = false;  // read, solved and the moves checked by replay
        std::string text;         // the markdown table row, without a line end
    };

    [[nodiscard]] static Row CheckFile(const std::string& path, int index, const Options& options);
    [[nodiscard]] static std::vector<Row> CheckFolder(const std::string& dir, int count, const Options& options);

    [[nodiscard]] static std::string LevelPath(const std::string& dir, int index);  // DIR/Level_N.json
};
