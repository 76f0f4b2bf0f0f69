#pragma once
// The daily levels the player has won, in the preference store beside the bests (not in the player record):
// "DailyBest_<date>" fewest swipes of a won daily, "DailyLastWon" the latest date won, "DailyStreak" the days in a
// row ending there and "DailyBestStreak" the longest run. Written and saved at the win. A streak only grows by a
// win on the day after the last one; a win on a date before it (the clock set back) changes no streak and no best.

#include <optional>
#include <string>
#include <string_view>

struct DailyStanding {
    std::optional<int> best;  // fewest swipes on this date; empty before a win
    bool won = false;         // this date was won
    int streak = 0;           // current streak as of this date: 0 once a day was missed
    int bestStreak = 0;
};

class DailyRecord {
public:
    [[nodiscard]] static std::string BestKey(std::string_view date);  // "DailyBest_2027-01-04"
    [[nodiscard]] static DailyStanding Load(std::string_view today);
    // Records a win of today's daily in `swipes` and saves; returns the standing after it.
    static DailyStanding RecordWin(std::string_view today, int swipes, int par);
};
