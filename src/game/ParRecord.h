#pragma once
// The player's fewest swipes per level, a table of its own in the preference store: one int key per level index
// ("BestSwipes_<index>", the index as stored under "Level"). Written and saved at once on a better win, so a
// killed process keeps it. Values that cannot be a real result are logged and read as no best.

#include <optional>
#include <string>

class ParRecord {
public:
    [[nodiscard]] static std::string KeyFor(int levelIndex);  // "BestSwipes_12"
    // Empty when the level was never won; a stored value below 1 or below par (when par is known) is refused.
    [[nodiscard]] static std::optional<int> LoadBest(int levelIndex, std::optional<int> par);
    // Keeps swipes when they beat the stored best (or none is stored) and saves; true when it did.
    static bool RecordWin(int levelIndex, int swipes, std::optional<int> par);
    [[nodiscard]] static bool IsCrowned(std::optional<int> best, std::optional<int> par);  // best at par
};
