#pragma once
// Files beside the preference store's database (internal to PlayerPrefs; promises nothing to game code):
//   MoveAside       keeps a damaged database and its journal files as "<path>.corrupt-<time>[-N]"
//   QuickCheck      SQLite's structural check of an open database
//   WriteBackup     the online backup of an open database into "<path>.bak", through a checked temporary copy
//   RestoreBackup   puts "<path>.bak" in place of a missing database, keeping the backup
//   ReadBackupText  one text row of the backup, without touching the store

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine::prefsfiles {

[[nodiscard]] std::string BackupPath(const std::string& path);  // path + ".bak"

[[nodiscard]] std::string MoveAside(const std::string& path);  // where it went; "" when the rename failed

// The first problem quick_check reports; nothing when the database is sound.
[[nodiscard]] std::optional<std::string> QuickCheck(sqlite3* db);

// Copies the open database into BackupPath(path); the old backup is replaced only by a copy that passed
// QuickCheck. On failure says why and leaves the old backup as it was.
[[nodiscard]] std::optional<std::string> WriteBackup(sqlite3* db, const std::string& path);

// Copies BackupPath(path) to path (through a temporary file and a rename); true when done. The backup stays, so
// a restored copy that turns out damaged can be moved aside without losing it.
[[nodiscard]] bool RestoreBackup(const std::string& path);

// "prefs.sqlite.bak of 2027-01-04 09:50:12 UTC": the backup as the log names it.
[[nodiscard]] std::string DescribeBackup(const std::string& path);

// The string row `key` of the backup, when the backup holds one.
[[nodiscard]] std::optional<std::string> ReadBackupText(const std::string& path, std::string_view key);

}  // namespace engine::prefsfiles
