/*
 * Covers the parsing of the UI tables and the debug flags, first with small hand-written texts and
 * then with the shipped assets. Parse always returns a usable value: what is absent or has the
 * wrong type keeps its default, and problems go to the log with the file name. For the UI tables
 * an optional bool also tells whether the text as a whole could be read. The shipped files must
 * load without a log line, and their tables must refer to each other correctly, so an edit to the
 * data can fail here with no code change.
 */
#include "core/MyUIJson.h"

#include "core/DebugConfig.h"
#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string rather than an error, so callers have to
// check for empty text before they parse it.
std::string ReadAsset(const std::string& relPath) {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/StreamingAssets/" + relPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A list in the file replaces the default list and is not appended to it: ["B"] leaves exactly one
// grade. languageKeyList shows that the default of a list can also be empty.
TEST(MyUIJsonParse, KeyListsMissingFromTheFileKeepTheirDefaultsAndPresentOnesReplaceThem) {
    bool valid = false;
    const UIConfigData data =
        MyUIJson::Parse(R"({"SkinProductionWeightKeyList":["B"],"queueKeyList":[0,1]})", "myUISJson.json", &valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(data.SkinExchangeKeyList, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data.SkinExchangeChildKeyList.size(), 30u);
    EXPECT_EQ(data.SkinWeightKeyList, (std::vector<std::string>{"0,0.6", "0.6,0.7", "0.7,0.8", "0.8,0.9", "0.9,0.95",
                                                                "0.95,0.999", "0.999,1"}));
    EXPECT_EQ(data.SkinProductionWeightKeyList, std::vector<std::string>{"B"});
    EXPECT_EQ(data.queueKeyList, (std::vector<int>{0, 1}));
    EXPECT_TRUE(data.languageKeyList.empty());
}

TEST(MyUIJsonParse, RowsAreReadByKeyAndWalkedInFileOrder) {
    // The rows are deliberately out of sorted order, 3 before 1 and zeta before alpha, so a
    // container that sorts its keys would fail the order checks below.
    const UIConfigData data = MyUIJson::Parse(R"({
        "SkinExchange": {"3": {"id": 3, "CNName": "GAME_C", "duiRat": 500, "priority": 2},
                         "1": {"id": 1, "CNName": "GAME_A", "duiRat": 100, "priority": 1}},
        "SkinExchangeChild": {"zeta": {"title": "zeta", "type": 1, "grade": "S"},
                              "alpha": {"title": "alpha", "type": 1, "grade": "B", "content": "ALPHA_TEXT"}},
        "SkinWeight": {"0,0.6": {"rat": "0,0.6", "arr_int": [5, 5], "arr2_int": [1], "arr3_int": []}},
        "SkinProductionWeight": {"S": {"grade": "S", "arrRang": "0,50,90", "arr_string": ["1,1", "1,0"],
                                       "arrProduce": "2,0.5"}},
        "queue": {"0": {"day": 0, "queue1": 10000}},
        "language": {"OK": {"English": "OK", "German": "Gut", "Filipino": "Sige"}}
    })",
                                              "myUISJson.json");
    std::vector<int> gameOrder;
    for (const auto& [id, row] : data.SkinExchange) gameOrder.push_back(id);
    EXPECT_EQ(gameOrder, (std::vector<int>{3, 1}));
    // Find returns a pointer that is null for an unknown id. It is checked here before the
    // following lines dereference it.
    ASSERT_NE(data.SkinExchange.Find(1), nullptr);
    EXPECT_EQ(data.SkinExchange.Find(1)->duiRat, 100);
    std::vector<std::string> skinOrder;
    for (const auto& [title, row] : data.SkinExchangeChild) skinOrder.push_back(title);
    EXPECT_EQ(skinOrder, (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_EQ(data.SkinExchangeChild.Find("alpha")->content, "ALPHA_TEXT");
    EXPECT_EQ(data.SkinWeight.Find("0,0.6")->arr_int, (std::vector<int>{5, 5}));
    EXPECT_EQ(data.SkinProductionWeight.Find("S")->arr_string, (std::vector<std::string>{"1,1", "1,0"}));
    EXPECT_EQ(data.queue.Find(0)->queue1, 10000);
    EXPECT_EQ(data.language.Find("OK")->German, "Gut");
    EXPECT_EQ(data.language.Find("OK")->Filipino, "Sige");
}

TEST(MyUIJsonParse, BrokenTextGivesTheDefaultsWithEmptyTables) {
    // Covers empty text, a cut-off object, and two valid JSON values that are not objects. The
    // tables end up empty, while the key lists keep their built-in defaults, such as the six
    // exchange ids.
    for (const char* text : {"", "{\"SkinExchange\": {", "[]", "null"}) {
        SCOPED_TRACE(text);
        const engine::LogCapture log;
        // Starts as true so that the false below must have been written by Parse.
        bool valid = true;
        const UIConfigData data = MyUIJson::Parse(text, "myUISJson.json", &valid);
        EXPECT_FALSE(valid);
        EXPECT_TRUE(data.SkinExchange.empty() && data.SkinExchangeChild.empty() && data.language.empty());
        EXPECT_EQ(data.SkinExchangeKeyList.size(), 6u);
        EXPECT_TRUE(log.Contains("myUISJson.json"));
    }
}

// A bad field costs only that field, but a bad row key or a row that is no object costs the row.
// So row 2 stays with duiRat 0 and priority 4, while "two" and "5" are dropped, which leaves a
// size of 1.
TEST(MyUIJsonParse, WrongTypedFieldIsLoggedWithFileAndFieldAndKeepsItsDefault) {
    const engine::LogCapture log;
    const UIConfigData data = MyUIJson::Parse(R"({
        "SkinExchange": {"2": {"id": 2, "duiRat": "many", "priority": 4},
                         "two": {"id": 9},
                         "5": 17},
        "SkinExchangeKeyList": "1,2,3",
        "SkinWeight": {"0,1": {"arr_int": [1, "x", 3], "arr2_int": [2.0, 4]}}
    })",
                                              "myUISJson.json");
    ASSERT_EQ(data.SkinExchange.size(), 1u);
    EXPECT_EQ(data.SkinExchange.Find(2)->duiRat, 0);
    EXPECT_EQ(data.SkinExchange.Find(2)->priority, 4);
    EXPECT_EQ(data.SkinExchangeKeyList.size(), 6u);
    // One element of the wrong type empties the whole list instead of being skipped, since
    // skipping would shift the positions of the later entries. The number 2.0 is whole and is
    // accepted as 2.
    EXPECT_TRUE(data.SkinWeight.Find("0,1")->arr_int.empty());
    EXPECT_EQ(data.SkinWeight.Find("0,1")->arr2_int, (std::vector<int>{2, 4}));
    // The logged path joins table, row key and field with dots, which leads straight to the entry
    // in the file.
    EXPECT_TRUE(log.Contains("'SkinExchange.2.duiRat' in myUISJson.json"));
    EXPECT_TRUE(log.Contains("'SkinExchange.two'"));
    EXPECT_TRUE(log.Contains("'SkinExchange.5'"));
    EXPECT_TRUE(log.Contains("'SkinExchangeKeyList' in myUISJson.json"));
    EXPECT_TRUE(log.Contains("'SkinWeight.0,1.arr_int'"));
}

// Absent flags are normal and log nothing; broken text logs the file name and a wrong type logs
// the field. In the last case "yes" reads as false, yet isRateForceOpen in the same text still
// becomes true.
TEST(DebugConfigParse, MissingBrokenOrWrongTypedFlagsReadAsFalse) {
    struct Case {
        const char* text;
        bool wz, rate, test;
        const char* logged;  // "" = nothing expected
    };
    const Case cases[] = {
        {"{}", false, false, false, ""},
        {R"({"isWzForceOpen":true,"isTestForceBtn":true})", true, false, true, ""},
        {"", false, false, false, "DebugConfig.json"},
        {"{oops", false, false, false, "DebugConfig.json"},
        {R"({"isWzForceOpen":"yes","isRateForceOpen":true})", false, true, false, "isWzForceOpen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::LogCapture log;
        const DebugConfig config = DebugConfig::Parse(c.text, "DebugConfig.json");
        EXPECT_EQ(config.isWzForceOpen, c.wz);
        EXPECT_EQ(config.isRateForceOpen, c.rate);
        EXPECT_EQ(config.isTestForceBtn, c.test);
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

// The shipped tables must be readable without a single complaint and hang together the way the rules need.
TEST(ShippedConfig, MyUISJsonParsesCleanlyAndItsTablesAreConsistent) {
    const std::string text = ReadAsset("myUISJson.json");
    ASSERT_FALSE(text.empty()) << "assets/StreamingAssets/myUISJson.json is missing";
    const engine::LogCapture log;
    bool valid = false;
    const UIConfigData data = MyUIJson::Parse(text, "myUISJson.json", &valid);
    ASSERT_TRUE(valid);
    // The text after << is evaluated only when the check fails, that is when at least one line
    // exists, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    EXPECT_GE(data.SkinExchange.size(), 3u);
    // Contains is used because an id in the key list without a row would leave code that walks the
    // list with nothing to look up.
    for (const int id : data.SkinExchangeKeyList) EXPECT_TRUE(data.SkinExchange.Contains(id)) << id;
    std::map<int, std::size_t> skinsPerGame;
    for (const auto& [title, row] : data.SkinExchangeChild) {
        SCOPED_TRACE(title);
        // The title is stored twice, as row key and as field, and the two must agree.
        EXPECT_EQ(row.title, title);
        EXPECT_TRUE(data.SkinExchange.Contains(row.type));
        EXPECT_TRUE(data.SkinProductionWeight.Contains(row.grade));
        ++skinsPerGame[row.type];
    }
    std::size_t fewestSkins = SIZE_MAX;
    // operator[] creates a zero for a game without skins, so such a game pulls the minimum down to
    // 0 instead of being passed over.
    for (const auto& [id, row] : data.SkinExchange) fewestSkins = std::min(fewestSkins, skinsPerGame[id]);
    ASSERT_FALSE(data.SkinWeightKeyList.empty());
    for (const std::string& band : data.SkinWeightKeyList) {
        SCOPED_TRACE(band);
        const SkinWeight* row = data.SkinWeight.Find(band);
        ASSERT_NE(row, nullptr);
        // The lists are shared by all games, so the game with the fewest skins sets the limit. If
        // the counts were 6, 5 and 4, a list of five entries would fail.
        EXPECT_LE(row->arr_int.size(), fewestSkins);
        EXPECT_LE(row->arr2_int.size(), fewestSkins);
        EXPECT_LE(row->arr3_int.size(), fewestSkins);
    }
    for (const std::string& grade : data.SkinProductionWeightKeyList) {
        EXPECT_TRUE(data.SkinProductionWeight.Contains(grade)) << grade;
    }
}

TEST(ShippedConfig, DebugConfigParsesCleanly) {
    const std::string text = ReadAsset("DebugConfig.json");
    ASSERT_FALSE(text.empty());
    const engine::LogCapture log;
    (void)DebugConfig::Parse(text, "DebugConfig.json");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
