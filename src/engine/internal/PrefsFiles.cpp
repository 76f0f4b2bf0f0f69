/*
 * Keeps a checked copy of a preference database beside it and moves a damaged database out of the
 * way. A backup is built under a temporary name, synced, reopened read-only and checked, and takes
 * the backup's name by rename as the last step, so a failed copy leaves the previous backup alone.
 * Restoring goes the other way as a plain byte copy, and a single string can be read from the
 * backup while the store stays untouched. Nothing is remembered between calls: each path derives
 * from the store's path, and failures come back as text or as an empty result.
 */
#include "engine/internal/PrefsFiles.h"

#include "engine/FileSystem.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine::prefsfiles {
namespace {

// A dangling symlink fails exists() but still occupies the name, hence the second test. The side
// files count too, because MoveAside renames them onto the same base.
bool AnyExists(const std::string& base) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
        if (std::filesystem::exists(base + suffix, ec) || std::filesystem::is_symlink(base + suffix, ec)) return true;
    return false;
}

std::string ErrorOf(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

}  // namespace

std::string BackupPath(const std::string& path) {
    return path + ".bak";
}

// Rename replaces an existing file, so a name already taken (a second damaged store within the same second) gets
// a counter.
std::string MoveAside(const std::string& path) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = fmt::format("{}.corrupt-{}", path, stamp);
    for (int n = 2; AnyExists(aside); ++n) aside = fmt::format("{}.corrupt-{}-{}", path, stamp, n);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        // A store without -wal or -shm is normal, so these errors stay apart from ec, which alone
        // decides the result.
        std::error_code ignored;
        std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    return ec ? std::string() : aside;
}

std::optional<std::string> QuickCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr) != SQLITE_OK) return ErrorOf(db);
    std::optional<std::string> problem;
    const int rc = sqlite3_step(st);
    // A sound database yields one row reading "ok". The row's text belongs to the statement, so it
    // is copied before the finalize.
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string result = text != nullptr ? text : "";
        if (result != "ok") problem = "quick_check: " + result;
    } else {
        problem = ErrorOf(db);
    }
    sqlite3_finalize(st);
    return problem;
}

// The copy carries the source's WAL flag (bytes 18 and 19 of the header). As a plain rollback file it opens,
// read-only, with nothing created beside it: no shared-memory file on a full disk, none left behind.
bool MarkAsRollbackFile(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDWR);
    if (fd < 0) return false;
    const unsigned char legacy[2] = {1, 1};
    // One write at offset 18 covers bytes 18 and 19. A short write counts as failure, and fsync
    // puts the change on disk before WriteBackup renames the file.
    const bool ok = ::pwrite(fd, legacy, sizeof legacy, 18) == static_cast<ssize_t>(sizeof legacy) && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::optional<std::string> CheckCopy(const std::string& file) {
    sqlite3* db = nullptr;
    std::optional<std::string> why;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = ErrorOf(db);
    } else {
        why = QuickCheck(db);
    }
    // A failed open can still hand back a handle that must be closed, and closing a null one does
    // nothing, so both branches end here.
    sqlite3_close(db);
    return why;
}

std::optional<std::string> WriteBackup(sqlite3* db, const std::string& path) {
    const std::string backup = BackupPath(path);
    const std::string temp = backup + ".tmp";
    std::error_code ec;
    // A journal left by an interrupted run could be rolled back into the new copy, so leftovers go
    // first.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(temp + suffix, ec);
    sqlite3* dest = nullptr;
    std::optional<std::string> why;
    if (sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = ErrorOf(dest);
    } else if (sqlite3_backup* copy = sqlite3_backup_init(dest, "main", db, "main"); copy == nullptr) {
        why = ErrorOf(dest);
    } else {
        // A rollback file's commit is synced (the default), so the copy is on disk before the rename.
        const int stepped = sqlite3_backup_step(copy, -1);
        // Finish runs even after a failed step, because it frees the backup object. It can return
        // OK when the step only met a lock, so the step must also have reported DONE: every page
        // copied.
        if (sqlite3_backup_finish(copy) != SQLITE_OK || stepped != SQLITE_DONE) why = ErrorOf(dest);
    }
    // Closed before the header is edited directly, so this connection no longer holds the file.
    sqlite3_close(dest);
    if (!why && !MarkAsRollbackFile(temp)) why = "the copy could not be finished";
    if (!why) why = CheckCopy(temp);
    if (!why) {
        std::filesystem::rename(temp, backup, ec);
        if (ec) why = ec.message();
    }
    if (why)
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(temp + suffix, ec);
    return why;
}

bool RestoreBackup(const std::string& path) {
    const std::optional<std::string> bytes = FileSystem::ReadAllBytes(BackupPath(path));
    // A missing or empty backup fails here before anything is written to path.
    return bytes && !bytes->empty() && FileSystem::WriteAllBytes(path, *bytes);
}

std::string DescribeBackup(const std::string& path) {
    const std::string backup = BackupPath(path);
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(backup, ec);
    if (ec) return backup;
    const auto utc = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
    return fmt::format("{} of {:%Y-%m-%d %H:%M:%S} UTC", backup, utc);
}

std::optional<std::string> ReadBackupText(const std::string& path, std::string_view key) {
    const std::string backup = BackupPath(path);
    if (!FileSystem::IsFile(backup)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::string> text;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 2", -1, &st, nullptr) == SQLITE_OK) {
        // The length is passed because a string_view need not end in a null. SQLITE_STATIC makes
        // no copy, which is enough as key outlives the step.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // The byte count is asked for after the text, so it is the UTF-8 length, and a value
            // with an embedded null keeps its full size.
            text = std::string(value != nullptr ? value : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return text;
}

}  // namespace engine::prefsfiles
