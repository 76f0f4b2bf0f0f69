#include "game/Map.h"

#include <cmath>
#include <limits>

#include "core/Util.h"
#include "engine/JsonUtility.h"
#include "game/Serialization.h"

namespace {

// One level-file entry read with markers in place of GridData's zero defaults, so a cell that lacks a field
// (or is null) can be told from a cell at column or row 0.
struct CellEntry {
    static constexpr int kAbsent = std::numeric_limits<int>::min();
    int id = kAbsent;
    int x = kAbsent;
    int y = kAbsent;

    void Visit(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("x", x);
        v.Field("y", y);
    }
    [[nodiscard]] const char* MissingField() const {  // nullptr when every field is there
        if (x == kAbsent) return "x";
        if (y == kAbsent) return "y";
        if (id == kAbsent) return "id";
        return nullptr;
    }
};

}  // namespace

Map::Map(int width, int height, std::string file)
    : MapData(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)), kWall),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      file_(std::move(file)) {}

Map::Map(int levelId, int width, int height) : Map(width, height, FilePath(levelId)) {
    const std::optional<std::string> text = GF::Util::Instance().ReadTextFromStreamAssets(file_);
    if (!text) {
        Reject("is missing or unreadable");
        return;
    }
    Fill(*text);
}

Map Map::FromText(std::string_view text, std::string_view file, int width, int height) {
    Map map(width, height, std::string(file));
    map.Fill(text);
    return map;
}

int Map::FileIndexForLevel(int levelIndex) {
    if (levelIndex < 0) return 0;
    if (levelIndex < kAuthoredLevels) return levelIndex;
    return (levelIndex - kAuthoredLevels) % kCycleLength + kCycleFirstFile;
}

std::string Map::FilePath(int fileIndex) {
    return "Level/Level_" + std::to_string(fileIndex) + ".json";
}

maze::GridCell Map::WorldToCell(engine::Vec3 world) {
    return {static_cast<int>(std::lround(world.x)), static_cast<int>(std::lround(world.z))};
}

int Map::Count(int code) const {
    int n = 0;
    for (const int c : MapData) n += c == code ? 1 : 0;
    return n;
}

maze::LevelGrid Map::ToLevelGrid() const {
    maze::LevelGrid grid(width_, height_);
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) {
            const int code = At({x, y});
            if (code != kWall) grid.SetFloor({x, y}, true);
            if (code == kBall) grid.SetStart({x, y});
        }
    return grid;
}

void Map::Reject(std::string why) {
    problem_ = std::move(why);
    std::fill(MapData.begin(), MapData.end(), kWall);
}

void Map::Fill(std::string_view text) {
    Serialization<CellEntry> record;
    const engine::JsonResult result = engine::JsonUtility::FromJson(text, record, file_);
    if (!result.ok) {
        Reject("is not a level (" + result.error + ")");
        return;
    }
    // A wrong-typed coordinate would silently read as 0 and put floor where the designer never drew it.
    if (result.wrongTypeFields > 0) {
        Reject("has " + std::to_string(result.wrongTypeFields) + " wrong-typed value(s)");
        return;
    }
    _GridDatas.clear();
    _GridDatas.reserve(record.arrToolData.size());
    for (std::size_t i = 0; i < record.arrToolData.size(); ++i) {
        const CellEntry& cell = record.arrToolData[i];
        // A cell without a coordinate would read as column or row 0: floor where the designer drew none, and
        // often a level that can never be finished.
        if (const char* missing = cell.MissingField()) {
            Reject("has a cell without '" + std::string(missing) + "' (arrToolData[" + std::to_string(i) + "])");
            _GridDatas.clear();
            return;
        }
        _GridDatas.push_back(GridData{cell.id, cell.x, cell.y});
    }
    for (const GridData& entry : _GridDatas) {
        if (!IsInside({entry.x, entry.y})) {
            Reject("has the cell (" + std::to_string(entry.x) + ", " + std::to_string(entry.y) + ") outside the " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " grid");
            return;
        }
        // A later entry for the same cell overwrites an earlier one.
        Set({entry.x, entry.y}, entry.id == 1 ? kBall : kFloor);
    }
    const int starts = Count(kBall);
    if (starts == 0)
        Reject("has no start cell");
    else if (starts > 1)
        Reject("has " + std::to_string(starts) + " start cells");
}
