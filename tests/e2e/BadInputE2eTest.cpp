#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "Harness.h"
#include "engine/PlayerPrefs.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string DeepArray(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// Texts that come from outside the game (the A/B answer, a debug file handed over on the command line) used to
// blow the stack when nested deeply; now they are refused by name and the run goes on with the defaults.
TEST(BadInput, DeeplyNestedOutsideTextsAreRefusedByNameAndTheRunCarriesOn) {
    struct Case {
        const char* option;
        const char* file;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"--ab", "ab.json", "{\"game_gold_switch\":" + DeepArray(100000) + "}",
         "JSON: A/B content of group 'eid' is nested deeper than 256 levels, not read"},
        {"--debug-config", "debug.json", "{\"isWzForceOpen\":" + DeepArray(100000) + "}",
         "debug.json is nested deeper than 256 levels, not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Harness h;
        std::ofstream(h.Path(c.file)) << c.text;
        const RunResult r = h.Run({c.option, h.Path(c.file), "--frames", "30"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump.is_object());
        const std::string log = ReadText(h.Path("tintmaze.log"));
        EXPECT_NE(log.find(c.logged), std::string::npos) << log.substr(0, 2000);
    }
}

TEST(BadInput, InvalidUtf8InTheLanguageCodeOrTheStoreStillGivesADump) {
    const std::string replaced = "\xEF\xBF\xBD";  // U+FFFD

    // A language code that is not even text is refused like any unknown code, before anything runs.
    Harness lang;
    const RunResult r = lang.Run({"--lang", "\xff\xfe", "--frames", "10"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--lang"), std::string::npos) << r.err;

    // A binary record is unreadable, so the game keeps a copy under a backup key: every later dump shows it.
    Harness store;
    ASSERT_TRUE(engine::PlayerPrefs::Open(store.Path("prefs.sqlite")));
    engine::PlayerPrefs::SetString("LocalData", std::string("\x80\xff\x00\x01 record", 10));
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Close();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const RunResult s = store.Run({"--frames", "10"});
        ASSERT_EQ(s.exitCode, 0) << s.err;
        ASSERT_TRUE(s.dump.is_object());
        bool backupShown = false;
        for (const auto& [key, value] : s.dump["prefs"].items())
            if (key.rfind("LocalData.bad.", 0) == 0) backupShown = value.get<std::string>().rfind(replaced, 0) == 0;
        EXPECT_TRUE(backupShown) << s.dump["prefs"].dump();
    }
}

// A damaged store or a record with one bad token: the next start shows the last good save (made at the last
// clean quit), and what that start plays is there at the start after it.
TEST(BadInput, ADamagedStoreOrRecordComesBackAsTheLastGoodSave) {
    struct Case {
        const char* name;
        const char* sql;  // run on the store between the first and the second start
    };
    const Case cases[] = {
        {"one byte of the table definition",
         "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, 'value)', 'valux)') "
         "WHERE name = 'prefs'"},
        {"NaN in giftCount",
         "UPDATE prefs SET value = replace(value, '\"giftCount\":0', '\"giftCount\":NaN') WHERE key = 'LocalData'"},
        {"a cut record", "UPDATE prefs SET value = substr(value, 1, 40) WHERE key = 'LocalData'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const RunResult first = h.Run({"--autoplay", "2"});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const int level = first.dump["level"].get<int>();
        const double diamonds = first.dump["gameData"]["zuanShi"].get<double>();
        ASSERT_GT(level, 0);
        ASSERT_GT(diamonds, 0.0);

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(h.Path("prefs.sqlite").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);

        const RunResult second = h.Run({"--autoplay", "1"});
        ASSERT_EQ(second.exitCode, 0) << second.err;
        EXPECT_GE(second.dump["gameData"]["zuanShi"].get<double>(), diamonds);
        EXPECT_EQ(second.dump["level"].get<int>(), level + 1);
        const std::string log = ReadText(h.Path("tintmaze.log"));
        EXPECT_NE(log.find("restored the "), std::string::npos) << log.substr(0, 3000);
        EXPECT_EQ(log.find("in memory only"), std::string::npos);

        const RunResult third = h.Run({"--frames", "10"});
        ASSERT_EQ(third.exitCode, 0) << third.err;
        EXPECT_EQ(third.dump["level"], second.dump["level"]);
        EXPECT_EQ(third.dump["gameData"]["zuanShi"], second.dump["gameData"]["zuanShi"]);
        EXPECT_EQ(third.dump["gameData"]["jinBi"], second.dump["gameData"]["jinBi"]);
    }
}

// A 256 KB data folder that fills up while the player plays (something else takes every byte the game frees)
// and then empties again: the failures cost a few log lines, not the space, and once there is room the disk
// holds what the game holds. Needs a small folder of its own, so it mounts one: skipped without root.
TEST(BadInput, AFullDataFolderThatEmptiesAgainEndsWithTheDiskHoldingWhatTheGameHolds) {
    Harness h;
    const std::string mount = "mount -t tmpfs -o size=256k tmpfs '" + h.dataDir() + "' 2>/dev/null";
    if (::geteuid() != 0 || std::system(mount.c_str()) != 0) GTEST_SKIP() << "needs root to mount a 256 KB folder";
    struct Unmount {
        std::string dir;
        ~Unmount() { (void)std::system(("umount '" + dir + "'").c_str()); }
    } unmount{h.dataDir()};
    ASSERT_EQ(h.Run({"--autoplay", "1"}).exitCode, 0);

    // Once the run has started, the filler takes every free byte for a while, then is deleted.
    std::atomic<bool> filled{false};
    std::thread filler([&h, &filled] {
        const std::string log = h.Path("tintmaze.log");
        const auto startSize = std::filesystem::file_size(log);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::filesystem::file_size(log) < startSize + 20000 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::string path = h.Path("filler");
        const std::string chunk(4096, '\0');
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < until) {
            std::FILE* f = std::fopen(path.c_str(), "ab");
            if (f != nullptr) {
                while (std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size() && std::fflush(f) == 0) {
                }
                std::fclose(f);
            }
            filled = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::filesystem::remove(path);
    });
    const RunResult run = h.Run({"--autoplay", "80"});
    filler.join();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(filled);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(h.Path("prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::map<std::string, std::string> rows;
    sqlite3_exec(
        db, "SELECT key, value FROM prefs",
        [](void* out, int, char** values, char**) {
            (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1] != nullptr ? values[1] : "";
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(rows["Level"], std::to_string(run.dump["level"].get<int>()));
    EXPECT_EQ(nlohmann::json::parse(rows["LocalData"], nullptr, false), run.dump["gameData"]);
    const std::string log = ReadText(h.Path("tintmaze.log"));
    std::size_t failures = 0;
    for (std::size_t at = log.find("could not save"); at != std::string::npos; at = log.find("could not save", at + 1))
        ++failures;
    EXPECT_LE(failures, 3u) << "a repeated failure is logged once a minute";
    EXPECT_NE(log.find("PREFS: saved to " + h.Path("prefs.sqlite") + " again after "), std::string::npos)
        << "saving failed while the folder was full and came back";
    EXPECT_LT(std::filesystem::file_size(h.Path("tintmaze.log")), 200000u);
}

// A folder where nothing can be saved lets the player play on; the game screen says so once, in the player's
// language, instead of leaving it to the log.
TEST(BadInput, AStoreThatCannotSaveIsToldOnTheGameScreenOnce) {
    struct Case {
        const char* name;
        const char* blocker;  // a directory where the store needs a file; "" = none
        const char* lang;
        const char* notice;  // "" = none shown
    };
    const Case cases[] = {
        {"read-only store", "prefs.sqlite-shm", "en", "Progress cannot be saved"},
        {"no store at all", "prefs.sqlite", "de", "Fortschritt kann nicht gespeichert werden"},
        {"a store that saves", "", "en", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ASSERT_EQ(h.Run({"--frames", "10"}).exitCode, 0);
        std::filesystem::remove(h.Path("prefs.sqlite"));
        if (*c.blocker != '\0') std::filesystem::create_directories(h.Path(c.blocker));
        // The tip floats for under two seconds from the game screen's first frames.
        const RunResult r = h.Run({"--frames", "360", "--seed", "1", "--lang", c.lang});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> notices;
        for (const auto& t : r.dump["texts"])
            if (t["path"].get<std::string>().find("strTipContent") != std::string::npos)
                notices.push_back(t["text"].get<std::string>());
        EXPECT_EQ(notices, *c.notice != '\0' ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    }
}

}  // namespace
