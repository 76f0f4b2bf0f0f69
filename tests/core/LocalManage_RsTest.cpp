/*
 * Checks how the player's saved record is read, repaired and written back. A test puts text under
 * the key "LocalData" in PlayerPrefs, constructs a LocalManage_Rs, which loads the record while
 * being built, and then looks at gameData, the log and the keys in the store. The level is kept
 * apart under the key "Level". The store and the clock are shared by the whole process, so the
 * fixture resets them around each test. The first tests run on a store in memory; the last ones
 * open a file on disk, because they need its backup.
 */
#include "core/LocalManage_Rs.h"
#include "engine/ProcessState.h"

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Starts each test with an empty store and a clock standing still at a known second, so the names
// of backup keys can be predicted.
class LocalManageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();  // also leaves an empty memory-only store
        // This time appears in the backup keys as 20261223T090000.
        clock_.SetIso("2026-12-23T09:00:00");
        // The clock is handed over by address. It is a member of the fixture and so outlives the
        // test body and TearDown.
        engine::Clock::Set(&clock_);
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }

    // Lists the keys under which damaged records were put aside, in the order in which PlayerPrefs
    // gives its keys.
    static std::vector<std::string> BackupKeys() {
        std::vector<std::string> keys;
        for (const std::string& key : engine::PlayerPrefs::Keys()) {
            // rfind with start 0 can match only at the very beginning, which makes it a test for
            // the prefix.
            if (key.rfind(LocalManage_Rs::kBackupPrefix, 0) == 0) keys.push_back(key);
        }
        return keys;
    }

    engine::FakeClock clock_;
};

TEST_F(LocalManageTest, WithoutAStoredRecordStartsFreshAtLevelZeroAndWritesNothing) {
    // Built as const: loading is done by the constructor alone, and these checks need no further
    // call.
    const LocalManage_Rs local;
    const GameData& d = local.gameData;
    EXPECT_EQ(local.ID, "LocalData");
    EXPECT_TRUE(d.SoundEnabled && d.MusicEnabled && d.TapEnabled && d.isFistLevelDiamond && d.WZIsOpen);
    EXPECT_FALSE(d.hasAgree || d.hasFiveStar || d.isMultiLanguage);
    EXPECT_EQ(d.zuanShi, 0.0);
    EXPECT_EQ(d.tiXianLevel, 300.0f);
    EXPECT_TRUE(d.arrSelectSkinId.empty() && d.dicSkinCount.empty() && d.dicGameOrderData.empty());
    EXPECT_EQ(d.level(), 0);
    // Reading must not create the record; the first save does that.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LocalData"));
}

TEST_F(LocalManageTest, StoredJsonUsesTheRecordsKeyNamesInOrderWithTheLevelLast) {
    // Set before the object is built, and outside the record: the 7 has to find its way into the
    // saved text from this key.
    engine::PlayerPrefs::SetInt("Level", 7);
    LocalManage_Rs local;
    local.SaveData();
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them, and
    // the comparison below would then say nothing about the order.
    const auto doc = nlohmann::ordered_json::parse(engine::PlayerPrefs::GetString("LocalData"));
    std::vector<std::string> keys;
    for (const auto& item : doc.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {"SoundEnabled",
                                               "MusicEnabled",
                                               "TapEnabled",
                                               "isNextStr",
                                               "hasGuide",
                                               "money",
                                               "hasAgree",
                                               "arrSelectSkinId",
                                               "jinBi",
                                               "zuanShi",
                                               "diamondMoreFreeCount",
                                               "giftCount",
                                               "isFistLevelDiamond",
                                               "diamondBaoLiuCount",
                                               "dicSkinCount",
                                               "dicGameOrderData",
                                               "tiXianLevel",
                                               "WZIsOpen",
                                               "isMultiLanguage",
                                               "hasSendEvent",
                                               "allZuanShi",
                                               "hasFiveStar",
                                               "level"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(doc["level"], 7);
    // The record is stored as a single line, without pretty printing.
    EXPECT_EQ(engine::PlayerPrefs::GetString("LocalData").find('\n'), std::string::npos);
}

TEST_F(LocalManageTest, OldRecordWithoutNewerKeysKeepsTheirDefaults) {
    // Holds three fields only. Those absent must keep the defaults of a fresh record, including
    // the ones that default to true.
    engine::PlayerPrefs::SetString("LocalData", R"({"zuanShi":1234.5,"jinBi":99,"hasAgree":true})");
    const LocalManage_Rs local;
    EXPECT_EQ(local.gameData.zuanShi, 1234.5);
    EXPECT_EQ(local.gameData.jinBi, 99.0f);
    EXPECT_TRUE(local.gameData.hasAgree);
    EXPECT_FALSE(local.gameData.hasFiveStar);
    EXPECT_TRUE(local.gameData.isFistLevelDiamond);
}

TEST_F(LocalManageTest, StoredLevelKeyIsIgnoredAndLogged) {
    // The two levels differ on purpose: 12 under its own key and 57 in the record, so the result
    // shows which one was used.
    engine::PlayerPrefs::SetInt("Level", 12);
    engine::PlayerPrefs::SetString("LocalData", R"({"zuanShi":5,"level":57})");
    // Has to be created before the record is loaded, as the message is written during
    // construction.
    const engine::LogCapture log;
    const LocalManage_Rs local;
    EXPECT_EQ(local.gameData.level(), 12);
    EXPECT_TRUE(log.Contains("无效设置Level:57"));
}

TEST_F(LocalManageTest, OrdersAndSkinsRoundTripWithDecimalGameIdKeys) {
    {
        LocalManage_Rs local;
        OrderData yellow;
        yellow.state = OrderEnum::yellow;
        // 46014.375 and 80000.5 have exact binary forms, while the 37.46f below has none; it comes
        // back equal only if enough digits are written.
        yellow.startTime = 46014.375;
        yellow.hasAdCount = 3;
        yellow.hasTime = 80000.5f;
        OrderData gray;
        gray.state = OrderEnum::gray;
        gray.isLevel = true;
        local.gameData.dicGameOrderData[1] = {yellow};
        // The default order in front makes the position matter: gray must come back as the second
        // entry, not the first.
        local.gameData.dicGameOrderData[3] = {OrderData{}, gray};
        local.gameData.dicSkinCount["skin_1_2"].count = 37.46f;
        local.SaveData();
    }
    // JSON object keys are text, so the integer ids 1 and 3 are expected as "1" and "3".
    const auto doc = nlohmann::json::parse(engine::PlayerPrefs::GetString("LocalData"));
    ASSERT_TRUE(doc["dicGameOrderData"].contains("1"));
    ASSERT_TRUE(doc["dicGameOrderData"].contains("3"));
    // The state is stored as a number, and gray is 3. Renumbering the enum would change the
    // meaning of records already saved.
    EXPECT_EQ(doc["dicGameOrderData"]["3"][1]["state"], 3);

    // A second object built from the same store stands for the next start of the game.
    const LocalManage_Rs reread;
    const auto& orders = reread.gameData.dicGameOrderData;
    ASSERT_EQ(orders.size(), 2u);
    ASSERT_EQ(orders.at(1).size(), 1u);
    EXPECT_EQ(orders.at(1)[0].state, OrderEnum::yellow);
    EXPECT_EQ(orders.at(1)[0].startTime, 46014.375);
    EXPECT_EQ(orders.at(1)[0].hasAdCount, 3);
    EXPECT_EQ(orders.at(1)[0].hasTime, 80000.5f);
    ASSERT_EQ(orders.at(3).size(), 2u);
    EXPECT_EQ(orders.at(3)[0].state, OrderEnum::red);
    EXPECT_EQ(orders.at(3)[1].state, OrderEnum::gray);
    EXPECT_TRUE(orders.at(3)[1].isLevel);
    EXPECT_EQ(reread.gameData.dicSkinCount.at("skin_1_2").count, 37.46f);
}

TEST_F(LocalManageTest, SavingTwiceWithoutChangesGivesTheSameText) {
    LocalManage_Rs local;
    // Values without an exact binary form, one double and one float: rounding on the way out or in
    // would change the text of the second save.
    local.gameData.zuanShi = 9999.996;
    local.gameData.allZuanShi = 12345.678f;
    local.gameData.hasSendEvent = {"gb01_alluser"};
    local.SaveData();
    const std::string first = engine::PlayerPrefs::GetString("LocalData");
    // Goes through a full load before saving again, so the test covers reading and writing
    // together.
    LocalManage_Rs reread;
    reread.SaveData();
    EXPECT_EQ(engine::PlayerPrefs::GetString("LocalData"), first);
}

TEST_F(LocalManageTest, UnreadableRecordIsKeptOnceInABackupKeyAndAFreshRecordStarts) {
    // The first text is cut off. The other two are valid JSON but not objects, and count as
    // unreadable just the same.
    const char* cases[] = {R"({"zuanShi": 500, "jinBi": )", "null", "[1,2]"};
    for (const char* stored : cases) {
        SCOPED_TRACE(stored);
        // Clears the backup key of the case before, which has the same name because the clock
        // stands still.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString("LocalData", stored);
        {
            const engine::LogCapture log;
            const LocalManage_Rs local;
            EXPECT_EQ(local.gameData.zuanShi, 0.0);
            EXPECT_TRUE(local.gameData.isFistLevelDiamond);
            // The log names the backup key, so the kept text can be found again.
            EXPECT_TRUE(log.Contains("LocalData.bad.20261223T090000"));
        }
        ASSERT_EQ(BackupKeys(), std::vector<std::string>{"LocalData.bad.20261223T090000"});
        // The text is kept exactly as it was stored, not parsed and written anew.
        EXPECT_EQ(engine::PlayerPrefs::GetString("LocalData.bad.20261223T090000"), stored);

        // A second start before anything was saved finds the same text: no second copy.
        const LocalManage_Rs again;
        // The clock has not moved either, so a copy made without comparing texts would show up
        // here as a second key.
        EXPECT_EQ(BackupKeys().size(), 1u);
    }
}

TEST_F(LocalManageTest, ADifferentUnreadableRecordLaterNeverOverwritesAnOlderBackup) {
    engine::PlayerPrefs::SetString("LocalData", "{broken one");
    { const LocalManage_Rs first; }
    // Differs from the first text, so the backup already there does not cover it and a key of its
    // own is needed.
    engine::PlayerPrefs::SetString("LocalData", "{broken two");
    { const LocalManage_Rs second; }  // same clock second: the key gets a suffix
    const std::vector<std::string> keys = BackupKeys();
    ASSERT_EQ(keys.size(), 2u);
    // Relies on the plain key being listed before the one with the suffix.
    EXPECT_EQ(engine::PlayerPrefs::GetString(keys[0]), "{broken one");
    EXPECT_EQ(engine::PlayerPrefs::GetString(keys[1]), "{broken two");
}

TEST_F(LocalManageTest, WrongTypedFieldKeepsItsDefaultWhileTheRestLoads) {
    // Four things are wrong or odd at different depths: text in a number field, order state 9, and
    // the order key "x", which is no decimal id. The neighbours of each must still load.
    engine::PlayerPrefs::SetString("LocalData",
                                   R"({"zuanShi":"lots","jinBi":250,"arrSelectSkinId":[2,5,1],"dicGameOrderData":)"
                                   R"({"2":[{"state":9,"hasAdCount":4}],"x":[]}})");
    const engine::LogCapture log;
    const LocalManage_Rs local;
    // No backup of the store was made here, so the default is what is left to fall back on.
    EXPECT_EQ(local.gameData.zuanShi, 0.0);
    EXPECT_EQ(local.gameData.jinBi, 250.0f);
    EXPECT_EQ(local.gameData.arrSelectSkinId, (std::vector<int>{2, 5, 1}));
    // Only the key 2 remains; the entry under "x" is dropped.
    ASSERT_EQ(local.gameData.dicGameOrderData.size(), 1u);
    // An unknown state becomes red, the state of a default order, while the count of 4 in the same
    // order is kept.
    EXPECT_EQ(local.gameData.dicGameOrderData.at(2)[0].state, OrderEnum::red);
    EXPECT_EQ(local.gameData.dicGameOrderData.at(2)[0].hasAdCount, 4);
    EXPECT_TRUE(log.Contains("zuanShi"));
    EXPECT_TRUE(log.Contains("order state 9"));
    EXPECT_TRUE(log.Contains("'x'"));
}

// The next save writes the defaults over the stored values, so the text as it was is kept first, once.
TEST_F(LocalManageTest, AWrongTypedFieldKeepsTheStoredTextOnceInABackupKey) {
    struct Case {
        const char* stored;
        const char* field;
    };
    // No conversion takes place: the text "123.5" is not read as a number, nor the number 1 as
    // true.
    const Case cases[] = {
        {R"({"zuanShi":"123.5","jinBi":250})", "zuanShi"},
        {R"({"hasAgree":1,"jinBi":250})", "hasAgree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString("LocalData", c.stored);
        {
            const engine::LogCapture log;
            LocalManage_Rs local;
            // Both default checks hold in both cases, because the field a case does not mention
            // has its default anyway.
            EXPECT_EQ(local.gameData.zuanShi, 0.0);
            EXPECT_FALSE(local.gameData.hasAgree);
            EXPECT_EQ(local.gameData.jinBi, 250.0f);
            EXPECT_TRUE(log.Contains(c.field));
            EXPECT_TRUE(log.Contains("the stored record is kept as 'LocalData.bad.20261223T090000'"));
            // Saving inside the block replaces the stored text, so the checks that follow prove
            // that the backup key still has it.
            local.SaveData();
        }
        ASSERT_EQ(BackupKeys(), std::vector<std::string>{"LocalData.bad.20261223T090000"});
        EXPECT_EQ(engine::PlayerPrefs::GetString("LocalData.bad.20261223T090000"), c.stored);

        // A later start that finds the same text again (nothing saved in between) adds no second copy.
        engine::PlayerPrefs::SetString("LocalData", c.stored);
        const LocalManage_Rs again;
        EXPECT_EQ(BackupKeys().size(), 1u);
    }
}

TEST_F(LocalManageTest, DirtyRecordIsWrittenOnceAtTheNextFlush) {
    LocalManage_Rs local;
    // A record just loaded is not dirty: the flush reports false and writes nothing.
    EXPECT_FALSE(local.FlushIfDirty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LocalData"));

    local.gameData.zuanShi = 660;
    local.MarkDirty();
    // Marking twice still leads to one write; the first flush returns true and clears the mark,
    // the second returns false.
    local.MarkDirty();
    EXPECT_TRUE(local.FlushIfDirty());
    EXPECT_FALSE(local.FlushIfDirty());
    EXPECT_NE(engine::PlayerPrefs::GetString("LocalData").find("\"zuanShi\":660"), std::string::npos);

    // Puts the level under its own key at once and also marks the record dirty, as the flush below
    // writes without a MarkDirty call in between.
    local.WriteLevel(13);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), 13);
    EXPECT_TRUE(local.FlushIfDirty());
    EXPECT_NE(engine::PlayerPrefs::GetString("LocalData").find("\"level\":13"), std::string::npos);
}

TEST_F(LocalManageTest, DebugLogJsonWritesTheTextAsAWarning) {
    const engine::LogCapture log;
    LocalManage_Rs::DebugLogJson(std::vector<int>{2, 3, 1});
    ASSERT_TRUE(log.Contains("[2,3,1]"));
    // The level is read from the last line, so the call must not log anything after the JSON text.
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Warning);
}

// One bad token anywhere in the record once set every balance to 0. The store's backup holds the last good
// record; the damaged text is still kept aside, and the restored record is what the next start reads.
TEST_F(LocalManageTest, AnUnreadableRecordGivesWayToTheRecordOfTheLastBackup) {
    namespace fs = std::filesystem;
    // A real folder, since the backup is a file next to the store; the process id keeps parallel
    // runs apart.
    const fs::path dir = fs::temp_directory_path() / ("record-" + std::to_string(::getpid()));
    const std::string good = R"({"jinBi":1000,"zuanShi":4965.25,"giftCount":2,"dicGameOrderData":{"3":[{"state":1}]}})";
    struct Case {
        const char* name;
        std::string stored;
    };
    // Each text breaks the parse of the whole record, though most of its fields are still legible.
    // In the third case the byte 0xff is not valid UTF-8. The last case is an empty value under a
    // key that exists.
    const Case cases[] = {
        {"NaN in giftCount", R"({"jinBi":1000,"zuanShi":4965.25,"giftCount":NaN})"},
        {"a flipped bit", R"({"jinBi":1000,"zuanShi":4965.25,"giftCount";2})"},
        {"an invalid byte", "{\"jinBi\":1000,\"zuanShi\":4965.25,\"giftCount\":2,\"hasSendEvent\":[\"gb\xff\"]}"},
        {"a cut", R"({"jinBi":1000,"zuanShi":49)"},
        {"cut to nothing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the store, its backup and the kept texts of the case before; they would spoil
        // the count of backup keys.
        fs::remove_all(dir);
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        engine::PlayerPrefs::SetString("LocalData", good);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        // Taken while the good record is in the store. The damage below comes after it and so does
        // not reach the backup.
        ASSERT_TRUE(engine::PlayerPrefs::Backup());
        engine::PlayerPrefs::SetString("LocalData", c.stored);  // as the damage leaves it on disk
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        {
            const engine::LogCapture log;
            const LocalManage_Rs local;
            EXPECT_EQ(local.gameData.jinBi, 1000.0f);
            EXPECT_EQ(local.gameData.zuanShi, 4965.25);
            EXPECT_EQ(local.gameData.giftCount, 2);
            // None of the damaged texts contains orders, so this entry can only come from the
            // backup. The coins alone would not prove it, as the damaged texts show the same
            // number.
            EXPECT_EQ(local.gameData.dicGameOrderData.at(3).size(), 1u);
            EXPECT_TRUE(
                log.Contains("restored the record of the backup " + (dir / "prefs.sqlite.bak").string() + " of "));
        }
        // Loading also put the restored text back under "LocalData", in place of the damaged one
        // and without a SaveData call from the test.
        EXPECT_EQ(engine::PlayerPrefs::GetString("LocalData"), good);
        // An empty text has nothing worth keeping, so that case leaves no backup key; the other
        // four leave one each.
        EXPECT_EQ(BackupKeys().size(), c.stored.empty() ? 0u : 1u);
        engine::PlayerPrefs::Close();
        // Opening the file again reads what reached the disk, not what the store held in memory.
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        EXPECT_EQ(engine::PlayerPrefs::GetString("LocalData"), good) << "the restored record was saved";
        engine::PlayerPrefs::Close();
    }
    fs::remove_all(dir);
}

// A record that was never good has no good copy to come back to: the fresh start stays.
TEST_F(LocalManageTest, AnUnreadableRecordWhoseBackupIsAlsoUnreadableStartsFresh) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("record-never-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
    engine::PlayerPrefs::SetString("LocalData", R"({"jinBi":10)");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // The backup is made from a record that is already cut off, so it offers nothing to restore.
    ASSERT_TRUE(engine::PlayerPrefs::Backup());
    // Cut off as well, but with another number. The 0 expected below shows that neither the 10 nor
    // the 1 is picked out of the broken texts.
    engine::PlayerPrefs::SetString("LocalData", R"({"jinBi":1)");
    const engine::LogCapture log;
    const LocalManage_Rs local;
    EXPECT_EQ(local.gameData.jinBi, 0.0f);
    EXPECT_TRUE(log.Contains("and started a fresh record"));
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
}

// A wrongly typed field once fell back to its default (0 coins); with a backup it keeps the last good value, and
// the rest of the stored record, newer than the backup, is read as stored.
TEST_F(LocalManageTest, AWrongTypedFieldTakesTheValueOfTheLastBackup) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("record-typed-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
    // zuanShi is 20 here and 35 in the later record, which tells the two sources apart in the
    // checks.
    engine::PlayerPrefs::SetString("LocalData", R"({"jinBi":1000,"zuanShi":20})");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_TRUE(engine::PlayerPrefs::Backup());
    // The record parses as a whole, so only jinBi, stored as text, needs the backup.
    engine::PlayerPrefs::SetString("LocalData", R"({"jinBi":"1000","zuanShi":35})");
    {
        const engine::LogCapture log;
        const LocalManage_Rs local;
        EXPECT_EQ(local.gameData.jinBi, 1000.0f);
        EXPECT_EQ(local.gameData.zuanShi, 35.0);
        // Needed beside the value check: turning the text "1000" into a number would give the same
        // 1000, and this line shows that the backup was used.
        EXPECT_TRUE(log.Contains("wrongly typed field(s), they took their values from the backup "));
    }
    // The stored text is put aside even though a single field was wrong and its value could be
    // recovered.
    EXPECT_EQ(BackupKeys().size(), 1u);
    // The store is closed before its folder is deleted.
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
}

}  // namespace
