#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        dir_ = fs::temp_directory_path() / ("prefs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        db_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        engine::ProcessState::ResetAll();
        fs::remove_all(dir_);
    }
    // Another connection to the store's file, as another build or a tool would have it.
    void Sql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(db_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
    // "type|typeof(value)|value" of a row as it is on disk, "" when absent.
    std::string Row(const std::string& key) const {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open(db_.c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type || '|' || typeof(value) || '|' || quote(value) FROM prefs WHERE key = ?1",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    // Page number of a table's or index's root page.
    int RootPage(const std::string& name) const {
        sqlite3* db = nullptr;
        int page = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3_open(db_.c_str(), &db);
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) page = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return page;
    }
    // Garbage over a page's header and first cells, as a bad sector or a stray write leaves it.
    void CorruptPage(int page) const {
        std::fstream file(db_, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(page - 1) * 4096 + (page == 1 ? 100 : 0));
        file << std::string(64, '\x5a');
    }
    // A store with enough rows that its key index spans several pages, saved and backed up.
    void SaveAndBackUpAGoodStore() {
        ASSERT_TRUE(PlayerPrefs::Open(db_));
        PlayerPrefs::SetInt("Level", 12);
        PlayerPrefs::SetString("LocalData", R"({"zuanShi":250.5,"jinBi":1000})");
        for (int i = 0; i < 400; ++i) PlayerPrefs::SetInt("Daily_Count_position_" + std::to_string(i), i);
        ASSERT_TRUE(PlayerPrefs::Save());
        ASSERT_TRUE(PlayerPrefs::Backup());
    }
    int AsideFiles() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            n += name.rfind("prefs.db.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm");
        }
        return n;
    }

    fs::path dir_;
    std::string db_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    PlayerPrefs::SetInt("Level", 12);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("LocalData", R"({"zuanShi":1.5,"name":"小明"})");
    PlayerPrefs::SetString("empty", "");
    // Saved once before it is deleted, so Close has to remove a row that is already on disk, not
    // just drop a pending change.
    PlayerPrefs::SetInt("gone", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("Level", 13);  // left for Close to save
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 13);
    // 0.25 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData"), R"({"zuanShi":1.5,"name":"小明"})");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // The keys come sorted by byte value, which puts capitals before small letters. The key with
    // the empty value still counts as present.
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"Level", "LocalData", "empty", "volume"}));
}

TEST_F(PlayerPrefsTest, DeleteAllIsPersistedAndLaterSetsSurviveIt) {
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The rows a and b are on disk by now and c is set after the deletion. Close has to keep that
    // order: clearing the table after writing c would lose c as well.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"c"});
}

// Runs without Open, so the values live in memory only. The text "5" is not converted to a number,
// nor the number 5 to text or float: a type mismatch gives the caller's default, as a missing key
// does.
TEST_F(PlayerPrefsTest, AKeyReadWithAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetString("k", "5");
    PlayerPrefs::SetInt("n", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
}

TEST_F(PlayerPrefsTest, AnUnreadableDatabaseIsMovedAsideAndTheStoreStartsEmpty) {
    {
        // The inner block closes the stream, so the full 4096 bytes are in the file before the
        // store opens it.
        std::ofstream garbage(db_, std::ios::binary);
        garbage << std::string(4096, 'x');
    }
    engine::LogCapture log;
    // Open still reports success, because a new store takes the place of the damaged file.
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_TRUE(log.Contains("PREFS: could not read"));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    PlayerPrefs::SetInt("Level", 4);
    PlayerPrefs::Close();

    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        // SQLite's side files may carry the same prefix, so names with -wal or -shm are left out
        // and just the main database file is counted.
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++asideFiles;
            EXPECT_EQ(fs::file_size(entry.path()), 4096u);  // kept as it was
        }
    }
    EXPECT_EQ(asideFiles, 1);
    // A second open at the same path shows that the fresh store was really written where the
    // damaged file had been.
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
}

TEST_F(PlayerPrefsTest, TwoDamagedStoresWithinOneSecondAreBothKeptAside) {
    // The two lengths tell the copies apart. If the second copy replaced the first, a single size
    // of 5000 would be left.
    const std::string damaged[] = {std::string(4096, 'x'), std::string(5000, 'y')};
    for (const std::string& bytes : damaged) {
        // The temporary stream is closed at the end of this statement, before Open. In the second
        // pass it also overwrites the fresh database the first pass made.
        std::ofstream(db_, std::ios::binary) << bytes;
        ASSERT_TRUE(PlayerPrefs::Open(db_));
        PlayerPrefs::Close();
    }
    std::vector<std::uintmax_t> sizes;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            sizes.push_back(fs::file_size(entry.path()));
    }
    // A directory is listed in no fixed order, so the sizes are sorted before they are compared.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::uintmax_t>{4096u, 5000u}));
}

// Rows another build wrote, or a damaged row, are never read as 0 or "" and then replaced by the game's default.
TEST_F(PlayerPrefsTest, ARowThisBuildCannotReadIsKeptAsItIsUntilItsKeyIsWrittenThenMovedAside) {
    struct Case {
        const char* name;
        const char* insert;  // (type, value)
        const char* onDisk;  // Row() of the kept copy
    };
    const Case cases[] = {
        {"unknown type code", "7, 42", "7|integer|42"},
        {"int row holding text", "0, 'abc'", "0|text|'abc'"},
        {"int row out of range", "0, 99999999999", "0|integer|99999999999"},
        {"int row holding a fraction", "0, 2.5", "0|real|2.5"},
        {"string row holding null", "2, NULL", "2|null|NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works because the store is closed at this point, by the fixture's reset or by the end of
        // the previous pass.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(db_));
        PlayerPrefs::SetInt("Other", 3);
        PlayerPrefs::Close();
        // Written over a separate connection while the store is closed, since the typed setters
        // cannot produce such rows.
        Sql(std::string("INSERT INTO prefs VALUES ('Level', ") + c.insert + ")");
        // Takes the first name the store would choose for the kept copy, so the copy has to go to
        // 'Level.unreadable-2' and this row must come through unchanged.
        Sql("INSERT INTO prefs VALUES ('Level.unreadable', 0, 1)");  // a name already taken

        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(db_));
        EXPECT_TRUE(log.Contains("PREFS: row 'Level' of"));
        // To the game the key looks absent, even though its row is still on disk.
        EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
        EXPECT_EQ(PlayerPrefs::GetInt("Other"), 3);
        PlayerPrefs::SetInt("Other", 4);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(Row("Level"), c.onDisk);  // saving other keys leaves it alone

        // Writing the key itself is what moves the old row. The new value takes its name, and the
        // old one keeps its type code and value under the free name.
        PlayerPrefs::SetInt("Level", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("kept the unreadable row 'Level'"));
        EXPECT_EQ(Row("Level"), "0|integer|1");
        EXPECT_EQ(Row("Level.unreadable"), "0|integer|1");
        EXPECT_EQ(Row("Level.unreadable-2"), c.onDisk);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, AFailedSaveLogsTheFirstErrorAndKeepsTheChangesForTheNextSave) {
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    // This first save gives the trigger a table to attach to, and a value of 5 that the failed
    // save must not pass off as 6.
    PlayerPrefs::SetInt("Level", 5);
    PlayerPrefs::Close();
    // The write fails mid-transaction and takes the transaction with it, as a full disk does.
    Sql("CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END");
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    PlayerPrefs::SetInt("Level", 6);
    {
        engine::LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("(database or disk is full), changes kept in memory for the next save"));
        // RAISE(ROLLBACK) has already ended the transaction, so a further ROLLBACK would fail with
        // an error of its own. That second error must not hide the one that explains the failure.
        EXPECT_FALSE(log.Contains("rollback"));
    }
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    Sql("DROP TRIGGER full");
    // No value is set again before this save, so the 6 read after reopening can come only from the
    // changes that were kept.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 6);
}

// Nothing can be created next to the file (a directory holds the name of its shared-memory file), as in a
// read-only or full folder: the saved values still show, and the run says it keeps nothing.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeWrittenIsReadOnlyAndSavesNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    PlayerPrefs::SetInt("Level", 37);
    PlayerPrefs::SetString("LocalData", R"({"zuanShi":12.5})");
    PlayerPrefs::Close();
    // The name is free because Close has let go of the database. A directory there stops SQLite
    // from creating the shared-memory file it needs for writing.
    fs::create_directories(db_ + "-shm");

    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_TRUE(PlayerPrefs::IsReadOnly());
    EXPECT_TRUE(log.Contains("showing the saved values read-only; nothing will be saved this run"));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 37);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData"), R"({"zuanShi":12.5})");
    // The new value cannot reach the disk: Save returns false, and after the reopening below the
    // key reads 37 again.
    PlayerPrefs::SetInt("Level", 38);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count("PREFS:"), 1u);  // said once at open, not at every save
    PlayerPrefs::Close();

    // Removes the empty directory and with it the obstacle, so the next open can write again.
    fs::remove(db_ + "-shm");
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_FALSE(PlayerPrefs::IsReadOnly());
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 37);
}

// The folder was full (or read-only) at start and takes writes again later in the run: within a minute the
// saves find out, and everything the run holds reaches the disk.
TEST_F(PlayerPrefsTest, AReadOnlyStoreThatBecomesWritableSavesEverythingWithinAMinute) {
    engine::FakeClock clock;
    engine::Clock::Set(&clock);
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    PlayerPrefs::SetInt("Level", 37);
    PlayerPrefs::SetString("LocalData", R"({"zuanShi":12.5})");
    PlayerPrefs::Close();
    fs::create_directories(db_ + "-shm");
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    ASSERT_TRUE(PlayerPrefs::IsReadOnly());
    EXPECT_TRUE(PlayerPrefs::IsSavingBlocked());
    PlayerPrefs::SetInt("Level", 38);
    fs::remove(db_ + "-shm");
    engine::LogCapture log;
    clock.Advance(30.0);
    EXPECT_FALSE(PlayerPrefs::Save()) << "not tried again yet";
    clock.Advance(31.0);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsSavingBlocked());
    EXPECT_TRUE(log.Contains("PREFS: " + db_ + " can be written again"));
    PlayerPrefs::Close();
    engine::Clock::Set(nullptr);
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 38);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData"), R"({"zuanShi":12.5})");
}

TEST_F(PlayerPrefsTest, ADatabaseThatCannotBeCreatedLeavesAWorkingMemoryStore) {
    // Unlike a damaged file this is not moved aside. Open returns false, and get and set go on
    // working in memory while Save reports failure.
    fs::create_directories(db_);  // a directory where the file should be
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(db_));
    EXPECT_TRUE(log.Contains("keeping preferences in memory only"));
    EXPECT_TRUE(fs::is_directory(db_));  // nothing was moved or deleted
    PlayerPrefs::SetInt("Level", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    EXPECT_FALSE(PlayerPrefs::Save());
}

// The child saves a record whose parts must agree (two keys and a JSON text) as fast as it can until it is
// killed; whatever moment the kill lands on, the reopened store holds one complete generation.
TEST_F(PlayerPrefsTest, AKillDuringSaveLeavesEitherTheOldOrTheNewRecord) {
    // The fixed seed repeats the same delays in every run, though where a kill lands still depends
    // on the machine.
    std::mt19937 rng(1234);
    int lastSeen = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // The parent has no store open at the fork, since each round ends with Close. An SQLite
        // connection must not be carried over into a child process.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Debug::SetStderrEnabled(false);
            // _exit leaves without running the test framework's cleanup in the child. The codes 3
            // for a failed open and 4 for a failed save show up in the parent's message.
            if (!PlayerPrefs::Open(db_)) ::_exit(3);
            // Goes on from the last saved generation, so the numbers keep rising from round to
            // round and the parent can compare them with lastSeen.
            for (int gen = PlayerPrefs::GetInt("A") + 1;; ++gen) {
                nlohmann::json record = {{"gen", gen}, {"twice", gen * 2}, {"pad", std::string(2000 + gen % 97, 'p')}};
                PlayerPrefs::SetInt("A", gen);
                PlayerPrefs::SetString("LocalData", record.dump());
                PlayerPrefs::SetInt("B", gen * 2);
                for (int k = 0; k < 30; ++k) PlayerPrefs::SetInt("Daily_Count_" + std::to_string(k), gen + k);
                if (!PlayerPrefs::Save()) ::_exit(4);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(2000, 40000)(rng));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it is dead, and its file locks gone, before the parent
        // opens the same database.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        ASSERT_TRUE(PlayerPrefs::Open(db_));
        const int a = PlayerPrefs::GetInt("A");
        EXPECT_GE(a, lastSeen);  // a committed save is never lost
        lastSeen = a;
        // Generations start at 1, so 0 means the kill came before the first commit, and then no
        // other part of a record may be there either.
        if (a == 0) {
            EXPECT_FALSE(PlayerPrefs::HasKey("LocalData"));
        } else {
            // The parts are checked against each other. With a = 7, B and twice must be 14 and the
            // last daily counter 36; a mixture of two generations would break one of these.
            EXPECT_EQ(PlayerPrefs::GetInt("B"), 2 * a);
            // With exceptions switched off, broken text gives a value that is not an object, so
            // the next check fails cleanly and nothing is thrown.
            const nlohmann::json record = nlohmann::json::parse(PlayerPrefs::GetString("LocalData"), nullptr, false);
            ASSERT_TRUE(record.is_object());
            EXPECT_EQ(record.value("gen", -1), a);
            EXPECT_EQ(record.value("twice", -1), 2 * a);
            EXPECT_EQ(PlayerPrefs::GetInt("Daily_Count_29"), a + 29);
        }
        PlayerPrefs::Close();
    }
    // Guards against an empty success: if every kill came before the first save, the checks in the
    // loop would prove nothing.
    EXPECT_GT(lastSeen, 0);  // the child got some saves through
}

}  // namespace

namespace {

// Every way a store can be damaged and still be a file: the next start shows the last backed-up save, and the
// start after that finds what this one saved.
TEST_F(PlayerPrefsTest, ADamagedStoreGivesWayToTheLastGoodBackup) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"one byte of the table definition",
         [this] {
             Sql("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, 'value)', 'valux)') "
                 "WHERE name = 'prefs'");
         }},
        {"a key index page the reads never meet", [this] { CorruptPage(RootPage("sqlite_autoindex_prefs_1")); }},
        {"the table's root page", [this] { CorruptPage(RootPage("prefs")); }},
        {"the file header",
         [this] { std::fstream(db_, std::ios::binary | std::ios::in | std::ios::out) << "garbage"; }},
        {"cut to half", [this] { fs::resize_file(db_, fs::file_size(db_) / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SaveAndBackUpAGoodStore();
        PlayerPrefs::SetInt("Level", 13);  // saved, never backed up: lost with the damaged file
        PlayerPrefs::Close();
        c.damage();

        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(db_));
        EXPECT_TRUE(log.Contains("PREFS: could not read " + db_)) << log.Lines().front().text;
        EXPECT_TRUE(log.Contains("and restored the backup " + db_ + ".bak of "));
        EXPECT_FALSE(log.Contains("in memory only"));
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 12);
        EXPECT_EQ(PlayerPrefs::GetString("LocalData"), R"({"zuanShi":250.5,"jinBi":1000})");
        EXPECT_EQ(AsideFiles(), 1);
        PlayerPrefs::SetInt("Level", 14);
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();

        ASSERT_TRUE(PlayerPrefs::Open(db_));
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 14);
        EXPECT_EQ(PlayerPrefs::GetInt("Daily_Count_position_399"), 399);
        PlayerPrefs::Close();
    }
}

// The damage sits where this run's reads never went; the save that meets it moves the file aside, and this run's
// values, newer than the backup, are written into the backup's copy.
TEST_F(PlayerPrefsTest, ASaveThatMeetsADamagedPageStillSavesThisRunsValues) {
    SaveAndBackUpAGoodStore();
    PlayerPrefs::SetString("LocalData", R"({"zuanShi":300})");
    ASSERT_TRUE(PlayerPrefs::Save());
    Sql("PRAGMA wal_checkpoint(TRUNCATE)");
    CorruptPage(RootPage("sqlite_autoindex_prefs_1"));
    Sql("PRAGMA user_version = 7");  // another writer: the store reads its pages from the file again

    engine::LogCapture log;
    PlayerPrefs::SetInt("Level", 20);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("PREFS: saving to " + db_ + " failed (database disk image is malformed), moved it to"));
    EXPECT_TRUE(log.Contains("restored the backup " + db_ + ".bak of "));
    EXPECT_FALSE(PlayerPrefs::IsSavingBlocked());
    PlayerPrefs::Close();
    EXPECT_EQ(AsideFiles(), 1);

    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 20);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData"), R"({"zuanShi":300})");
    EXPECT_EQ(PlayerPrefs::GetInt("Daily_Count_position_7"), 7);
}

// A full disk: the failure is one line, then one a minute with a count, and the first save that works writes
// everything the failed ones held.
TEST_F(PlayerPrefsTest, ASaveThatKeepsFailingIsLoggedOnceAMinuteAndTheFirstGoodSaveWritesEverything) {
    engine::FakeClock clock;
    engine::Clock::Set(&clock);
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    PlayerPrefs::SetInt("Level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Sql("CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END");
    engine::LogCapture log;
    for (int frame = 1; frame <= 3600; ++frame) {  // a minute of frames, each with a change to save
        PlayerPrefs::SetInt("Level", frame);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(PlayerPrefs::IsSavingBlocked());
        clock.Advance(1.0 / 60.0);
    }
    clock.Advance(1.0);
    PlayerPrefs::SetString("LocalData", "{}");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count("PREFS: could not save to"), 2u);
    EXPECT_TRUE(log.Contains("(database or disk is full), 3600 more failed saves since the last line"));

    Sql("DROP TRIGGER full");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsSavingBlocked());
    EXPECT_TRUE(log.Contains("PREFS: saved to " + db_ + " again after 3601 failed saves"));
    PlayerPrefs::Close();
    engine::Clock::Set(nullptr);
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3600);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData"), "{}");
}

TEST_F(PlayerPrefsTest, ABackupHoldsOnlyWhatIsSavedAndReadsWithoutTheStore) {
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    PlayerPrefs::SetString("LocalData", R"({"jinBi":5})");
    EXPECT_FALSE(PlayerPrefs::Backup()) << "a change is still pending";
    EXPECT_FALSE(fs::exists(db_ + ".bak"));
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Backup());
    PlayerPrefs::SetString("LocalData", R"({"jinBi":6})");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::BackupString("LocalData"), R"({"jinBi":5})");
    EXPECT_EQ(PlayerPrefs::BackupString("Level"), std::nullopt);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
    EXPECT_FALSE(fs::exists(db_ + ".bak-wal")) << "the backup is a plain file, readable with nothing beside it";
}

}  // namespace
