#pragma once
// A wall-clock moment in local time, and its conversions: OLE Automation dates (how stored moments are kept),
// ISO text "2026-12-23T09:00:00[.mmm]" and milliseconds on a local-time epoch line.
//   LocalDateTime          year..millisecond, ordered comparisons
//   ToOADate / FromOADate  days since 1899-12-30 00:00; before that day the value is negative and its
//                          fraction is still the time of day (-1.25 is 1899-12-29 06:00)
//   ParseIso / FormatIso   "YYYY-MM-DDTHH:MM:SS" with optional ".mmm"; a space may replace the 'T'
//   ToLocalEpochMs / FromLocalEpochMs   milliseconds since 1970-01-01 00:00 of the same wall clock (no zone)

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1899;      // 1..9999
    int month = 12;       // 1..12
    int day = 30;         // 1..31
    int hour = 0;         // 0..23
    int minute = 0;       // 0..59
    int second = 0;       // 0..59
    int millisecond = 0;  // 0..999
    constexpr auto operator<=>(const LocalDateTime&) const = default;
};

[[nodiscard]] double ToOADate(const LocalDateTime& t);
[[nodiscard]] LocalDateTime FromOADate(double oaDate);  // NaN or outside year 100..9999: 1899-12-30 (logged)
[[nodiscard]] std::optional<LocalDateTime> ParseIso(std::string_view text);  // empty on any malformed part
[[nodiscard]] std::string FormatIso(const LocalDateTime& t);                 // milliseconds written only when non-zero
[[nodiscard]] int64_t ToLocalEpochMs(const LocalDateTime& t);
[[nodiscard]] LocalDateTime FromLocalEpochMs(int64_t ms);
[[nodiscard]] LocalDateTime AddSeconds(const LocalDateTime& t, double seconds);           // rounded to milliseconds
[[nodiscard]] double SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);  // to - from
[[nodiscard]] bool IsValid(const LocalDateTime& t);  // every field in range, day exists in the month

}  // namespace engine
