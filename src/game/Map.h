#pragma once
// The grid of one level: a code per cell (8 wall, 0 unpainted floor, 1 the ball's cell, 7 painted floor), read
// from "Level/Level_<file index>.json" in the packaged data. Cells the file does not list are wall. Cell (x, y)
// sits at world (x, 0, y); up on screen is +y, right is +x.
// A file that cannot be played (missing, not JSON, wrong-typed entries, a cell without id, x or y, no or several
// start cells, cells outside the grid) leaves an all-wall grid and says why in Problem(); the level controller
// then plays another file.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/GridData.h"
#include "game/LevelSolver.h"

class Map {
public:
    // cell codes
    static constexpr int kWall = 8;
    static constexpr int kFloor = 0;  // open, not yet painted
    static constexpr int kBall = 1;   // the ball rests here
    static constexpr int kPainted = 7;

    // level index -> file index: 0..228 as they are, then files 100..228 over and over
    static constexpr int kAuthoredLevels = 229;
    static constexpr int kCycleFirstFile = 100;
    static constexpr int kCycleLength = 129;

    Map() = default;                          // 0 x 0, no level
    Map(int levelId, int width, int height);  // reads the file of file index levelId
    [[nodiscard]] static Map FromText(std::string_view text, std::string_view file, int width, int height);

    [[nodiscard]] static int FileIndexForLevel(int levelIndex);  // negative indices read as 0
    [[nodiscard]] static std::string FilePath(int fileIndex);    // "Level/Level_" + index + ".json"

    // cells <-> world
    [[nodiscard]] static engine::Vec3 CellToWorld(maze::GridCell cell, float height) {
        return {static_cast<float>(cell.x), height, static_cast<float>(cell.y)};
    }
    [[nodiscard]] static maze::GridCell WorldToCell(engine::Vec3 world);  // nearest cell of X and Z

    // grid
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool IsInside(maze::GridCell c) const {
        return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_;
    }
    [[nodiscard]] int At(maze::GridCell c) const { return IsInside(c) ? MapData[Index(c)] : kWall; }  // wall outside
    void Set(maze::GridCell c, int code) {  // ignored outside the grid
        if (IsInside(c)) MapData[Index(c)] = code;
    }
    [[nodiscard]] int Count(int code) const;            // cells holding code
    [[nodiscard]] maze::LevelGrid ToLevelGrid() const;  // floor and start for the solver (painted counts as floor)

    // outcome of reading
    [[nodiscard]] bool IsPlayable() const { return problem_.empty(); }
    [[nodiscard]] const std::string& Problem() const { return problem_; }  // "" when playable
    [[nodiscard]] const std::string& File() const { return file_; }

    std::vector<GridData> _GridDatas;  // the entries as read
    std::vector<int> MapData;          // codes, index x * height + y (the [x, y] order of the grid)

private:
    Map(int width, int height, std::string file);
    [[nodiscard]] std::size_t Index(maze::GridCell c) const {
        return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(c.y);
    }
    void Fill(std::string_view text);
    void Reject(std::string why);

    int width_ = 0;
    int height_ = 0;
    std::string file_;
    std::string problem_;
};
