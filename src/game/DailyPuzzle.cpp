/*
 * Turns a calendar date into a level that comes out the same wherever it is built. ForDate checks
 * the date, hashes its text into a seed, has the generator build the grid, and takes the id from
 * the result. DayNumber and FromDayNumber undo each other, and Shift goes through both, so month
 * ends and leap days need no special handling. Changing the hash, the seed step or the grid size
 * can change the level a date gives.
 */
#include "game/DailyPuzzle.h"

#include <cstdio>

#include "engine/Clock.h"
#include "game/LevelGenerator.h"

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-calendar algorithm).
long DaysFromCivil(int y, int m, int d) {
    // Years start in March here, so the leap day comes last; January and February belong to the
    // year before.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates towards zero, so a negative year is shifted first to round down.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2027-01-04: y 2026, era 5, yoe 26, doy 309 and doe 9805, so 730485 + 9805 - 719468 =
    // 20822.
    return era * 146097 + doe - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const char c : text) {
        // The cast keeps the hash the same whether char is signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ULL;
    }
    return h;
}

}  // namespace

std::optional<long> DailyPuzzle::DayNumber(std::string_view iso) {
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < lengths[i]; ++k) {
            const char c = iso[starts[i] + k];
            if (c < '0' || c > '9') return std::nullopt;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    const int y = parts[0], m = parts[1], d = parts[2];
    // The month range is tested before DaysInMonth, which indexes its table with m - 1.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    return DaysFromCivil(y, m, d);
}

std::string DailyPuzzle::FromDayNumber(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    // Months count from March as 0. Day 20822 gives doe 9805, yoe 26, doy 309 and mp 10, hence d
    // 4, m 1 and y 2027.
    const long m = mp + (mp < 10 ? 3 : -9);
    const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    return out;
}

std::string DailyPuzzle::Shift(std::string_view iso, long days) {
    const std::optional<long> n = DayNumber(iso);
    return n ? FromDayNumber(*n + days) : std::string{};
}

std::string DailyPuzzle::Today() {
    const engine::LocalDateTime now = engine::Clock::NowLocal();
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", now.year, now.month, now.day);
    return out;
}

std::uint64_t DailyPuzzle::SeedFor(std::string_view iso) {
    // The date text itself, not its day number: "the daily of 2027-01-04" means one thing to every reader.
    return SplitMix64(Fnv1a(iso))();
}

std::string DailyPuzzle::IdOf(const maze::LevelGrid& grid) {
    std::string text = std::to_string(grid.Start().x) + "," + std::to_string(grid.Start().y) + ":";
    // The scan order is part of the id: swapping the loops would rename existing levels.
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) text += grid.IsFloor({x, y}) ? '.' : '#';
    std::uint64_t h = Fnv1a(text);
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string id;
    for (int i = 0; i < 8; ++i) {
        // Takes the lowest base-36 digit first, and always eight of them, so small values are
        // padded with 0.
        id += kDigits[h % 36];
        h /= 36;
    }
    return id;
}

std::string DailyPuzzle::LevelJson(const maze::LevelGrid& grid) {
    const maze::GridCell s = grid.Start();
    std::string json =
        "{\"arrToolData\":[{\"id\":1,\"x\":" + std::to_string(s.x) + ",\"y\":" + std::to_string(s.y) + "}";
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            // The start cell is already written as the id 1 entry.
            if (!grid.IsFloor({x, y}) || (maze::GridCell{x, y} == s)) continue;
            json += ",{\"id\":0,\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}";
        }
    }
    return json + "]}";
}

DailyLevel DailyPuzzle::ForDate(std::string_view iso) {
    DailyLevel daily;
    if (!DayNumber(iso)) return daily;
    daily.date = std::string(iso);
    LevelGenerator::Level level = LevelGenerator::GenerateDaily(SeedFor(iso), kWidth, kHeight);
    if (level.grid.FloorCount() == 0) return daily;
    // The id must be taken before the grid is moved out of level below.
    daily.id = IdOf(level.grid);
    daily.shortest = ParEntry{level.minimumSwipes, std::move(level.moves)};
    daily.grid = std::move(level.grid);
    return daily;
}
