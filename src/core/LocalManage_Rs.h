#pragma once
// Loads the player record from the preference key "LocalData" at start-up and writes it back. Besides the pause
// and quit saves, every change that must survive a crash (credits, debits, orders, the game choice, a new level)
// calls MarkDirty(); the frame loop calls FlushIfDirty() once a frame, so such changes cost at most one write a frame.

#include "core/GameData.h"
#include "engine/JsonUtility.h"

#include <optional>
#include <string>
#include <vector>

class LocalManage_Rs {
public:
    LocalManage_Rs();  // ID = "LocalData", then Init()

    void Init();      // reads the record, or starts a fresh one; writes nothing unless the stored text was unreadable
                      // or had wrongly typed fields (then the text is kept once under kBackupPrefix); an unreadable
                      // text gives way to the record of the store's backup, when that one reads, and a wrongly
                      // typed field takes the backup's value
    void SaveData();  // serialises the record under ID and commits the preference store

    // save points
    void MarkDirty();     // ask for a save at the end of this frame
    bool FlushIfDirty();  // called once a frame; true when it saved
    [[nodiscard]] bool IsDirty() const { return isDirty_; }
    void WriteLevel(int level);  // writes the preference "Level" and marks the record dirty

    // debugging
    template <class T>
    static void DebugLogJson(const T& value) {  // the JSON text of any Visit record, as a warning
        LogJsonText(engine::JsonUtility::ToJson(value));
    }
    static void DebugLogJson(const std::vector<int>& value);  // "[1,2,3]"

    GameData gameData;  // the one record of the run; replaced in place, so references to it stay valid
    std::string ID;     // = "LocalData"

    static constexpr const char* kBackupPrefix = "LocalData.bad.";  // + local time "YYYYMMDDTHHMMSS"

private:
    static void LogJsonText(const std::string& text);
    std::string BackUp(const std::string& text);  // the backup key holding text: an existing one, or a new one
    std::optional<std::string> RestoreLastGood(const std::string& badText);  // the backup's name when restored
    std::optional<std::string> FillFromLastGood(const std::string& text);    // the same, for wrongly typed fields

    bool isDirty_ = false;
};
