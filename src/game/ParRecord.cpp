#include "game/ParRecord.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

std::string ParRecord::KeyFor(int levelIndex) {
    return "BestSwipes_" + std::to_string(levelIndex);
}

std::optional<int> ParRecord::LoadBest(int levelIndex, std::optional<int> par) {
    const std::string key = KeyFor(levelIndex);
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const int best = engine::PlayerPrefs::GetInt(key, 0);
    // Par is the proven minimum: fewer swipes than that never happened, whatever the store says.
    if (best < 1 || (par && best < *par)) {
        engine::Debug::LogWarning("PAR: stored " + key + " = " + engine::PlayerPrefs::ValueText(key) +
                                  " cannot be a result, shown as no best until the next win");
        return std::nullopt;
    }
    return best;
}

bool ParRecord::RecordWin(int levelIndex, int swipes, std::optional<int> par) {
    if (swipes < 1) return false;
    const std::optional<int> best = LoadBest(levelIndex, par);
    if (best && *best <= swipes) return false;
    engine::PlayerPrefs::SetInt(KeyFor(levelIndex), swipes);
    // Saved now rather than at the next pause: a win is rare and the record should outlive a crash.
    if (!engine::PlayerPrefs::Save()) engine::Debug::LogWarning("PAR: best swipes not saved yet, kept in memory");
    return true;
}

bool ParRecord::IsCrowned(std::optional<int> best, std::optional<int> par) {
    return best && par && *best <= *par;
}
