/*
 * Converts wall-clock fields by way of one integer, the milliseconds since 1970-01-01 00:00 on the
 * same clock, with no time zone or daylight saving. OLE dates, added seconds and differences all
 * pass through that number, so carries over minutes, months and leap years are handled in one
 * place. ParseIso checks its result with IsValid; the arithmetic functions do not check their
 * input, so callers must pass real dates.
 */
#include "engine/LocalDateTime.h"

#include "engine/Debug.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr int64_t kMsPerDay = 86400000LL;
// 1899-12-30 00:00, the zero of OLE Automation dates, in ms on the 1970 line.
constexpr int64_t kOaEpochMs = -2209161600000LL;
// The range OLE dates can express: 0100-01-01 .. 9999-12-31 (exclusive bounds as in the date format's rules).
constexpr double kOaMin = -657435.0;
// Day 2958466 would be 10000-01-01. At the low end -657434.75 is still 0100-01-01 18:00, so the
// lower bound is one whole day further down.
constexpr double kOaMax = 2958466.0;

// Days from 1970-01-01 of a proleptic Gregorian date (Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted to round down: -1 gives era -1
    // and year-of-era 399, not era 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: March 1 gives 0 and February 29 gives 337 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself: era 4, year 369, day 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t y;
    unsigned m;
    unsigned d;
};

constexpr Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399; the plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March = 0, so 0..9 map to March..December and 10..11 to January and February,
    // which the next line moves into the following calendar year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2 ? 1 : 0), m, d};
}

// Rounds down where / rounds toward zero: -1 ms belongs to day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m indexes the table directly and has to be 1..12; IsValid checks the month before calling
    // this.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool ReadInt(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    if (pos + width > text.size()) return false;
    // from_chars alone would accept a minus sign or stop early at a stray character, so all width
    // characters must be digits first.
    for (std::size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + pos + width, out);
    return ec == std::errc{};
}

}  // namespace

bool IsValid(const LocalDateTime& t) {
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
    if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return false;
    return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60 &&
           t.millisecond >= 0 && t.millisecond < 1000;
}

int64_t ToLocalEpochMs(const LocalDateTime& t) {
    const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    // The 60LL moves the sum to 64 bits before it is scaled to milliseconds.
    return days * kMsPerDay + ((t.hour * 60LL + t.minute) * 60LL + t.second) * 1000LL + t.millisecond;
}

LocalDateTime FromLocalEpochMs(int64_t ms) {
    // Rounding down keeps rest within 0..86399999 before 1970 too: -1 ms becomes day -1 with
    // 23:59:59.999.
    const int64_t days = FloorDiv(ms, kMsPerDay);
    int64_t rest = ms - days * kMsPerDay;
    const Civil c = CivilFromDays(days);
    LocalDateTime t;
    t.year = static_cast<int>(c.y);
    t.month = static_cast<int>(c.m);
    t.day = static_cast<int>(c.d);
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

double ToOADate(const LocalDateTime& t) {
    int64_t ms = ToLocalEpochMs(t) - kOaEpochMs;
    // Before the epoch the whole part counts days back while the fraction still counts the time of day
    // forward: 1899-12-29 06:00 is -1.25, not -0.75.
    if (ms < 0) {
        const int64_t frac = ms % kMsPerDay;
        // For 1899-12-29 06:00, ms is -18 h and so is frac; subtracting 2 * (24 - 18) = 12 h gives
        // -30 h, which is -1.25 days.
        if (frac != 0) ms -= (frac + kMsPerDay) * 2;
    }
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

LocalDateTime FromOADate(double oaDate) {
    if (!std::isfinite(oaDate) || oaDate <= kOaMin || oaDate >= kOaMax) {
        Debug::LogWarning(fmt::format("CLOCK: OLE date {} is outside the calendar, read as 1899-12-30", oaDate));
        return LocalDateTime{};
    }
    // The cast truncates, so half a millisecond is added away from zero to round to the nearest
    // one.
    int64_t ms = static_cast<int64_t>(oaDate * static_cast<double>(kMsPerDay) + (oaDate >= 0 ? 0.5 : -0.5));
    // Mirrors the fraction back: -1.25 is -30 h with remainder -6 h, and -30 + 12 = -18 h, or
    // 1899-12-29 06:00. Consequently -0.25 and 0.25 both read as 06:00 on 1899-12-30.
    if (ms < 0) ms -= (ms % kMsPerDay) * 2;
    return FromLocalEpochMs(ms + kOaEpochMs);
}

std::optional<LocalDateTime> ParseIso(std::string_view text) {
    LocalDateTime t;
    // The length test comes first because the separators are read at fixed positions up to 16.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!ReadInt(text, 0, 4, t.year) || !ReadInt(text, 5, 2, t.month) || !ReadInt(text, 8, 2, t.day) ||
        !ReadInt(text, 11, 2, t.hour) || !ReadInt(text, 14, 2, t.minute) || !ReadInt(text, 17, 2, t.second))
        return std::nullopt;
    if (text.size() > 19) {
        // Allows one to three digits after the dot; a bare dot or a zone suffix is refused.
        if (text[19] != '.' || text.size() < 21 || text.size() > 23) return std::nullopt;
        int frac = 0;
        const std::size_t digits = text.size() - 20;
        if (!ReadInt(text, 20, digits, frac)) return std::nullopt;
        // Pads to milliseconds, so ".5" becomes 500 and ".05" becomes 50.
        for (std::size_t i = digits; i < 3; ++i) frac *= 10;
        t.millisecond = frac;
    }
    // Catches text of the right shape that names no real moment, such as February 30 or hour 24.
    if (!IsValid(t)) return std::nullopt;
    return t;
}

std::string FormatIso(const LocalDateTime& t) {
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
    if (t.millisecond != 0) text += fmt::format(".{:03}", t.millisecond);
    return text;
}

LocalDateTime AddSeconds(const LocalDateTime& t, double seconds) {
    return FromLocalEpochMs(ToLocalEpochMs(t) + static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

double SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return static_cast<double>(ToLocalEpochMs(to) - ToLocalEpochMs(from)) / 1000.0;
}

}  // namespace engine
