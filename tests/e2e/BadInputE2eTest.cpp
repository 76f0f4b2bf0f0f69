#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
