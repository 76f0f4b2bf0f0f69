/*
 * Keeps the results and streak of won dailies in PlayerPrefs. Load builds a standing from the
 * stored values without writing, and treats values that cannot be real as absent or zero.
 * RecordWin compares today with the last won date, updates best, streak and date, saves, and
 * returns a fresh Load. The stored streak is not cleared when a day is missed; Load merely reports
 * it as 0.
 */
#include "game/DailyRecord.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/DailyPuzzle.h"

namespace {

constexpr const char* kLastWon = "DailyLastWon";
constexpr const char* kStreak = "DailyStreak";
constexpr const char* kBestStreak = "DailyBestStreak";

int NonNegative(const char* key) {
    const int value = engine::PlayerPrefs::GetInt(key, 0);
    if (value >= 0) return value;
    engine::Debug::LogWarning(std::string("DAILY: stored ") + key + " = " + std::to_string(value) +
                              " cannot be a streak, read as 0");
    return 0;
}

// Days from the last won date to `today`: 0 the same day, 1 the day after; empty without a readable last win.
std::optional<long> DaysSinceLastWin(std::string_view today) {
    const std::optional<long> last = DailyPuzzle::DayNumber(engine::PlayerPrefs::GetString(kLastWon));
    const std::optional<long> now = DailyPuzzle::DayNumber(today);
    if (!last || !now) return std::nullopt;
    return *now - *last;
}

}  // namespace

std::string DailyRecord::BestKey(std::string_view date) {
    return "DailyBest_" + std::string(date);
}

DailyStanding DailyRecord::Load(std::string_view today) {
    DailyStanding s;
    const std::string key = BestKey(today);
    if (engine::PlayerPrefs::HasKey(key)) {
        const int best = engine::PlayerPrefs::GetInt(key, 0);
        if (best >= 1)
            s.best = best;
        else
            engine::Debug::LogWarning("DAILY: stored " + key + " cannot be a result, shown as no best");
    }
    // Won follows from a usable best for this date, not from the last won date.
    s.won = s.best.has_value();
    s.bestStreak = NonNegative(kBestStreak);
    const std::optional<long> since = DaysSinceLastWin(today);
    // Yesterday's win keeps the streak alive until today ends; an older one has lost it.
    s.streak = since && *since >= 0 && *since <= 1 ? NonNegative(kStreak) : 0;
    return s;
}

DailyStanding DailyRecord::RecordWin(std::string_view today, int swipes, int par) {
    // Par is the proved minimum, so fewer swipes cannot be a real win; such a call changes
    // nothing.
    if (swipes < par || swipes < 1 || !DailyPuzzle::DayNumber(today)) return Load(today);
    // Read before kLastWon is overwritten, since the streak depends on the previous date.
    const std::optional<long> since = DaysSinceLastWin(today);
    if (since && *since < 0) {
        engine::Debug::Log("DAILY: a win on " + std::string(today) + ", before the last won date " +
                           engine::PlayerPrefs::GetString(kLastWon) + ": no streak or best changes");
        return Load(today);
    }
    const std::string key = BestKey(today);
    const DailyStanding before = Load(today);
    if (!before.best || swipes < *before.best) engine::PlayerPrefs::SetInt(key, swipes);
    // A repeat win on the same day can improve the best but must not count towards the streak
    // again.
    if (!since || *since != 0) {
        // With a stored streak of 4 and a last win on 2027-01-03, a win on 01-04 gives 5, while
        // one on 01-05 gives 1. A first win also gives 1.
        const int streak = since && *since == 1 ? NonNegative(kStreak) + 1 : 1;
        engine::PlayerPrefs::SetInt(kStreak, streak);
        if (streak > NonNegative(kBestStreak)) engine::PlayerPrefs::SetInt(kBestStreak, streak);
        engine::PlayerPrefs::SetString(kLastWon, today);
    }
    // A win is rare and the streak should outlive a crash.
    if (!engine::PlayerPrefs::Save()) engine::Debug::LogWarning("DAILY: the win is not saved yet, kept in memory");
    return Load(today);
}
