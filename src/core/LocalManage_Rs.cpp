#include "core/LocalManage_Rs.h"

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

#include <cstdio>
#include <optional>

namespace {

std::string BackupStamp() {
    const engine::LocalDateTime t = engine::Clock::NowLocal();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

LocalManage_Rs::LocalManage_Rs() : ID("LocalData") {
    Init();
}

void LocalManage_Rs::Init() {
    gameData = GameData{};
    if (!engine::PlayerPrefs::HasKey(ID)) return;
    const std::string text = engine::PlayerPrefs::GetString(ID);
    const engine::JsonResult result = engine::JsonUtility::FromJson(text, gameData, ID);
    if (result.ok && result.wrongTypeFields == 0) return;
    if (result.ok) {
        // The next save writes those fields' defaults over the stored values: the text as it was is kept first.
        const std::string key = BackUp(text);
        if (const std::optional<std::string> from = FillFromLastGood(text)) {
            engine::Debug::LogError("SAVE: '" + ID + "' has " + std::to_string(result.wrongTypeFields) +
                                    " wrongly typed field(s), they took their values from the backup " + *from +
                                    "; the stored record is kept as '" + key + "'");
            return;
        }
        engine::Debug::LogError("SAVE: '" + ID + "' has " + std::to_string(result.wrongTypeFields) +
                                " wrongly typed field(s), they kept their defaults; the stored record is kept as '" +
                                key + "'");
        return;
    }
    // Whatever was there is kept aside untouched, so nothing the player earned is destroyed by the fresh start.
    gameData = GameData{};
    const std::string why = IsBlank(text) ? "is empty" : "is not a readable record (" + result.error + ")";
    const std::string key = IsBlank(text) ? std::string() : BackUp(text);
    const std::string then = key.empty() ? ", " : ", kept it as '" + key + "' and ";
    if (const std::optional<std::string> from = RestoreLastGood(text)) {
        engine::Debug::LogError("SAVE: '" + ID + "' " + why + then + "restored the record of the backup " + *from);
        return;
    }
    engine::Debug::LogError("SAVE: '" + ID + "' " + why + then + "started a fresh record");
}

// The record of the backup with the stored text read over it: a wrongly typed field keeps the backup's value
// instead of its default, every other field is the stored one.
std::optional<std::string> LocalManage_Rs::FillFromLastGood(const std::string& text) {
    GameData filled;
    const std::optional<std::string> good = engine::PlayerPrefs::BackupString(ID);
    if (!good) return std::nullopt;
    const engine::JsonResult base = engine::JsonUtility::FromJson(*good, filled, ID + " of the backup");
    if (!base.ok || base.wrongTypeFields > 0) return std::nullopt;
    if (!engine::JsonUtility::FromJson(text, filled, ID).ok) return std::nullopt;
    gameData = std::move(filled);
    return engine::PlayerPrefs::BackupName();
}

// One bad byte must not cost the player every balance: the record of the store's last backup is the last save
// known to be good. It goes back under ID at once, so a crash before the next save cannot bring the bad text back.
std::optional<std::string> LocalManage_Rs::RestoreLastGood(const std::string& badText) {
    const std::optional<std::string> good = engine::PlayerPrefs::BackupString(ID);
    if (!good || *good == badText || IsBlank(*good)) return std::nullopt;
    GameData restored;
    const engine::JsonResult result = engine::JsonUtility::FromJson(*good, restored, ID + " of the backup");
    if (!result.ok || result.wrongTypeFields > 0) return std::nullopt;
    gameData = std::move(restored);
    engine::PlayerPrefs::SetString(ID, *good);
    (void)engine::PlayerPrefs::Save();
    return engine::PlayerPrefs::BackupName();
}

std::string LocalManage_Rs::BackUp(const std::string& text) {
    // Init meets the same bad text at each start until a save replaces it; reusing the key that
    // already holds it keeps copies from piling up.
    for (const std::string& key : engine::PlayerPrefs::Keys()) {
        if (key.rfind(kBackupPrefix, 0) == 0 && engine::PlayerPrefs::GetString(key) == text) return key;
    }
    std::string key = kBackupPrefix + BackupStamp();
    // A different text backed up within the same second finds the stamp taken and gets the suffix
    // "-2", the next one "-3".
    for (int n = 2; engine::PlayerPrefs::HasKey(key); ++n)
        key = kBackupPrefix + BackupStamp() + "-" + std::to_string(n);
    engine::PlayerPrefs::SetString(key, text);
    engine::PlayerPrefs::Save();
    return key;
}

void LocalManage_Rs::SaveData() {
    engine::PlayerPrefs::SetString(ID, engine::JsonUtility::ToJson(gameData));
    // A failed write logs itself and stays pending in the store for its next save.
    (void)engine::PlayerPrefs::Save();
    isDirty_ = false;
}

void LocalManage_Rs::MarkDirty() {
    isDirty_ = true;
}

bool LocalManage_Rs::FlushIfDirty() {
    if (!isDirty_) return false;
    SaveData();
    return true;
}

void LocalManage_Rs::WriteLevel(int level) {
    // The level goes to its own key, not into gameData; the dirty mark is what gets the store
    // committed at the next flush.
    engine::PlayerPrefs::SetInt("Level", level);
    MarkDirty();
}

void LocalManage_Rs::DebugLogJson(const std::vector<int>& value) {
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) text.push_back(',');
        text.append(std::to_string(value[i]));
    }
    text.push_back(']');
    LogJsonText(text);
}

void LocalManage_Rs::LogJsonText(const std::string& text) {
    engine::Debug::LogWarning(text);
}
