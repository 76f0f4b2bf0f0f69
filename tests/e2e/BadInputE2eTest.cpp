#include <gtest/gtest.h>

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

}  // namespace
