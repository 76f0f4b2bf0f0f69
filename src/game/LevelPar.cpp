/*
 * Loads a table of solutions and hands one out for a map after proving it by replay. Load reads
 * the text, FromText parses it, and EntryOf turns each row into a usable entry or an empty slot.
 * For then finds the slot by the number in the map's file name and replays its moves on StartGrid.
 * Failures on the way end in an empty table or an empty result, so callers must handle having no
 * par.
 */
#include "game/LevelPar.h"

#include <charconv>
#include <string>

#include "core/Util.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/JsonUtility.h"
#include "game/Map.h"

namespace {

// The file's record: {"levels": [{"par": 3, "moves": "urd"}, ...]}, one row per level file index.
struct ParRow {
    // A par left at -1 is refused by EntryOf.
    int par = -1;
    std::string moves;  // "u", "d", "l", "r" per swipe
    void Visit(engine::FieldVisitor& v) {
        v.Field("par", par);
        v.Field("moves", moves);
    }
};

struct ParFile {
    std::vector<ParRow> levels;
    void Visit(engine::FieldVisitor& v) { engine::VisitList(v, "levels", levels); }
};

std::optional<maze::Direction> DirectionOf(char letter) {
    switch (letter) {
        case 'u':
            return maze::Direction::Up;
        case 'd':
            return maze::Direction::Down;
        case 'l':
            return maze::Direction::Left;
        case 'r':
            return maze::Direction::Right;
        default:
            return std::nullopt;
    }
}

// Accepts a row only when its letters are all known and their count equals par: 3 with "urd"
// passes, 3 with "ur" or "urx" does not.
std::optional<ParEntry> EntryOf(const ParRow& row) {
    ParEntry entry;
    entry.par = row.par;
    for (const char letter : row.moves) {
        const std::optional<maze::Direction> dir = DirectionOf(letter);
        if (!dir) return std::nullopt;
        entry.moves.push_back(*dir);
    }
    if (entry.par < 0 || static_cast<std::size_t>(entry.par) != entry.moves.size()) return std::nullopt;
    return entry;
}

}  // namespace

LevelPar LevelPar::Load() {
    const std::optional<std::string> text = GF::Util::Instance().ReadTextFromStreamAssets(kFile);
    if (!text) {
        engine::Debug::LogWarning(std::string("PAR: ") + kFile + " is missing or unreadable, par shown as -");
        return {};
    }
    return FromText(*text, kFile);
}

LevelPar LevelPar::FromText(std::string_view text, std::string_view file) {
    LevelPar table;
    ParFile record;
    const engine::JsonResult result = engine::JsonUtility::FromJson(text, record, file);
    if (!result.ok) {
        engine::Debug::LogWarning("PAR: " + std::string(file) + " is not a par table (" + result.error +
                                  "), par shown as -");
        return table;
    }
    for (const ParRow& row : record.levels) {
        // Unusable rows are stored as empty slots, because the position is the level file's index:
        // dropping row 4 would give level 5's solution to level 4.
        table.entries_.push_back(EntryOf(row));
        if (!table.entries_.back())
            engine::Debug::LogWarning("PAR: row " + std::to_string(table.entries_.size() - 1) + " of " +
                                      std::string(file) + " is not a par with its solution, skipped");
    }
    return table;
}

maze::LevelGrid LevelPar::StartGrid(const Map& map) {
    maze::LevelGrid grid(map.Width(), map.Height());
    for (const GridData& cell : map._GridDatas) grid.SetFloor({cell.x, cell.y}, true);
    for (const GridData& cell : map._GridDatas) {
        if (cell.id == 1) grid.SetStart({cell.x, cell.y});
    }
    return grid;
}

std::optional<int> LevelPar::FileIndexOf(std::string_view file) {
    constexpr std::string_view kPrefix = "Level/Level_", kSuffix = ".json";
    if (!file.starts_with(kPrefix) || !file.ends_with(kSuffix)) return std::nullopt;
    // Cannot underflow: the prefix and suffix cannot overlap, so a name that passed both tests has
    // at least 17 characters.
    const std::string_view digits = file.substr(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole middle must be a number: an empty one fails to parse, "12a" stops early, and "-1"
    // is below 0.
    if (error != std::errc{} || end != digits.data() + digits.size() || index < 0) return std::nullopt;
    return index;
}

std::optional<ParEntry> LevelPar::For(const Map& map) const {
    const std::optional<int> index = FileIndexOf(map.File());
    if (!index || static_cast<std::size_t>(*index) >= entries_.size() || !entries_[*index]) return std::nullopt;
    const ParEntry& entry = *entries_[*index];
    // The replay runs from the file's start cell, so the check gives the same result in the middle
    // of a level as at its start.
    if (!maze::LevelSolver::PaintsEveryCell(StartGrid(map), entry.moves)) {
        engine::Debug::LogWarning("PAR: the " + std::string(kFile) + " solution for " + map.File() +
                                  " does not paint it, par shown as -");
        return std::nullopt;
    }
    return entry;
}
