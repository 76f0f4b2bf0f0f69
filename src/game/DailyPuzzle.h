#pragma once
// The daily level: one per calendar date, the same for every player and machine, with nothing to download. The
// ISO date text seeds the level generator (FNV-1a of the text, then SplitMix64), and the solver proves the level
// and its par before it is offered. Plain functions, no scene: the game, levelgen --daily and the tests share them.
//   ForDate           the level of a date ("2027-01-04"), proved
//   SeedFor, IdOf     the seed a date gives, the short id of a grid
//   DayNumber, Shift  calendar arithmetic on ISO dates (streaks)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/LevelPar.h"
#include "game/LevelSolver.h"

struct DailyLevel {
    std::string date;      // "2027-01-04"
    std::string id;        // short id of the grid: the same id, the same level
    maze::LevelGrid grid;  // 10 x 15, floor and start cell
    ParEntry shortest;     // proved par and one solution of that many swipes
    [[nodiscard]] bool IsValid() const { return grid.FloorCount() > 0; }
};

class DailyPuzzle {
public:
    static constexpr int kWidth = 10;  // the regular grid
    static constexpr int kHeight = 15;

    // Empty grid (IsValid false) for a text that is not a real calendar date or when generation found nothing.
    [[nodiscard]] static DailyLevel ForDate(std::string_view isoDate);
    [[nodiscard]] static std::uint64_t SeedFor(std::string_view isoDate);
    [[nodiscard]] static std::string IdOf(const maze::LevelGrid& grid);       // 8 characters of [0-9a-z]
    [[nodiscard]] static std::string LevelJson(const maze::LevelGrid& grid);  // as a level file writes it

    // Days since 1970-01-01 for "YYYY-MM-DD" (years 1..9999, real days); empty for anything else.
    [[nodiscard]] static std::optional<long> DayNumber(std::string_view isoDate);
    [[nodiscard]] static std::string FromDayNumber(long days);                    // "YYYY-MM-DD"
    [[nodiscard]] static std::string Shift(std::string_view isoDate, long days);  // "" for a bad date
    [[nodiscard]] static std::string Today();                                     // the local date of the game's clock
};
