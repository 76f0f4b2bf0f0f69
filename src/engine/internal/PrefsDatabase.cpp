#include "engine/internal/PrefsDatabase.h"

#include "engine/internal/PrefsFiles.h"

#include <fmt/format.h>

#include <limits>

namespace engine::prefsdb {
namespace {

// The row's value when its type code and stored kind agree; nothing for a code from a newer build or a value
// of another kind, which reading would turn into 0 or "".
std::optional<Value> ReadValue(sqlite3_stmt* row, int typeCode) {
    const int stored = sqlite3_column_type(row, 2);
    switch (typeCode) {
        case static_cast<int>(Kind::Int): {
            if (stored != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
            return Value(static_cast<int>(v));
        }
        case static_cast<int>(Kind::Float):
            if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) return std::nullopt;
            return Value(static_cast<float>(sqlite3_column_double(row, 2)));
        case static_cast<int>(Kind::String): {
            if (stored != SQLITE_TEXT && stored != SQLITE_BLOB) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return Value(
                std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
        }
        default:
            return std::nullopt;
    }
}

// Reads every row; false when the file is not a usable database.
bool LoadAll(sqlite3* db, Loaded& out) {
    Statement select(db, "SELECT key, type, value FROM prefs");
    if (!select.ok()) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (key == nullptr) continue;
        const int typeCode = sqlite3_column_int(select.get(), 1);
        if (std::optional<Value> v = ReadValue(select.get(), typeCode)) {
            out.values[key] = std::move(*v);
        } else {
            out.unreadable[key] = typeCode;
        }
    }
    return rc == SQLITE_DONE;
}

OpenError ErrorFrom(sqlite3* db) {
    return OpenError{ErrorOf(db), IsDamagedCode(CodeOf(db))};
}

// "file:" URI for an immutable open; the characters that end or escape a URI path are percent-encoded.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri + "?immutable=1";
}

// A file that opened for writing may still refuse every write (write-protected file, shared memory that could
// only be mapped read-only): take the write lock once and give it back. Another process holding the lock is not
// a refusal; its save will be retried.
bool CanWrite(sqlite3* db) {
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return Exec(db, "ROLLBACK");
    const int code = rc & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string ErrorOf(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

bool IsDamagedCode(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

int CodeOf(sqlite3* db) {
    return db != nullptr ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_NOMEM;
}

// Opens, configures and reads the database; on any failure closes it and says why. A read-only open only reads:
// it neither changes the journal mode nor creates the table.
std::optional<OpenError> TryOpen(const std::string& path, OpenMode mode, sqlite3*& db, Loaded& loaded) {
    db = nullptr;
    loaded = Loaded{};
    const bool readOnly = mode != OpenMode::Write;
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::Immutable) flags |= SQLITE_OPEN_URI;
    const std::string name = mode == OpenMode::Immutable ? ImmutableUri(path) : path;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        OpenError error = ErrorFrom(db);
        sqlite3_close(db);
        db = nullptr;
        return error;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL + FULL: a commit is durable once Save returns, and a torn write can never be read back.
    const bool configured = readOnly || (Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=FULL") &&
                                         Exec(db,
                                              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type "
                                              "INTEGER NOT NULL, value)"));
    std::optional<OpenError> error;
    if (!configured) {
        error = ErrorFrom(db);
    } else if (!LoadAll(db, loaded)) {
        error = ErrorFrom(db);
        // A database whose table is not the one this game writes (a damaged schema) is as unusable as a damaged
        // file: no run could ever save to it.
        if (CodeOf(db) == SQLITE_ERROR) error->isDamaged = true;
    } else if (std::optional<std::string> problem = readOnly ? std::nullopt : prefsfiles::QuickCheck(db)) {
        // Damage the reads did not meet would fail the first save of every run.
        error = OpenError{*problem, true};
    } else if (!readOnly && !CanWrite(db)) {
        error = ErrorFrom(db);
    }
    if (error) {
        sqlite3_close(db);
        db = nullptr;
        loaded = Loaded{};
    }
    return error;
}

}  // namespace engine::prefsdb
