#pragma once
// The preference store: string-keyed ints, floats and strings kept in memory and written to one SQLite table
// on Save(). Each Save() is one transaction, so a crash leaves either the old or the new set of values.
//   Open / Close            bind to a database file (Close saves first); without Open the store is memory-only
//   Get* / Set* / HasKey    typed access; a key read with another type than it holds gives the default
//   DeleteKey / DeleteAll   removals land on the next Save()
//   Save                    writes only what changed since the last Save()
//   Keys                    every key, sorted (state dumps)
// A database that cannot be read, is not the game's table, fails SQLite's quick check or fails a save as damaged is
// moved aside (kept for inspection) and the backup "<file>.bak" takes its place; without one the store starts
// empty. One that can be read but not written (read-only or full folder) is opened read-only: values show,
// nothing is saved that run. A save that keeps failing is logged once, then once a minute with a count; the
// changes stay pending, so the first save that works writes them all.
// A row this build cannot read (unknown type code, mismatched value) is never loaded and never overwritten: the
// save that first writes its key moves it to "<key>.unreadable" in the same transaction.
// Thread-safe; normally used from the main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    // database
    static bool Open(const std::string& dbPath);  // false: not opened, store stays memory-only (logged); true
                                                  // also when opened read-only (IsReadOnly, logged)
    static void Close();                          // saves pending changes, then closes; memory is cleared
    [[nodiscard]] static bool IsOpen();
    [[nodiscard]] static bool IsReadOnly();  // opened from a file that cannot be written: Save keeps all pending
    [[nodiscard]] static std::string DatabasePath();  // "" when memory-only

    // values
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // persistence
    static bool Save();    // true: nothing pending or all written; false keeps changes pending
    static bool Backup();  // online copy into "<file>.bak" (checked, then renamed); false: nothing pending must be
                           // left and the copy must pass the check, else the previous backup stays
    [[nodiscard]] static std::optional<std::string> BackupString(std::string_view key);  // a text row of the backup
    [[nodiscard]] static std::string BackupName();  // "<file>.bak of <UTC time>" for log lines; "" when memory-only
    [[nodiscard]] static bool IsSavingBlocked();    // nothing reaches the disk: read-only, memory-only after a failed
                                                    // open, or the last save failed
    [[nodiscard]] static bool HasUnsavedChanges();
    [[nodiscard]] static std::vector<std::string> Keys();              // sorted
    [[nodiscard]] static std::string ValueText(std::string_view key);  // value as text for dumps; "" when absent
};

}  // namespace engine
