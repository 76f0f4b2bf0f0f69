/*
 * Tests the key-value storage of Util, which keeps each key in its own enciphered file in the
 * persistent data folder. SetItem turns a value into JSON, enciphers it, encodes it as Base64 and
 * writes it behind a byte order mark; GetItem undoes these steps or returns the caller's default.
 * A cache sits in front of the files, so tests that swap a file clear it first. The fixture gives
 * each test an empty folder, and its helpers read and write the files directly to check what is
 * really on disk.
 */
#include "core/Util.h"
#include "engine/ProcessState.h"

#include "BuildSettings.h"
#include "engine/Application.h"
#include "engine/Cipher.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using GF::Util;

struct SkinCount {
    int hasCount = 0;
    double startTime = 0.0;
    // Serves both reading and writing, and the order of the calls is the order of the fields in
    // the JSON text.
    void Visit(engine::FieldVisitor& v) {
        v.Field("hasCount", hasCount);
        v.Field("startTime", startTime);
    }
    bool operator==(const SkinCount&) const = default;
};

class LocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("ls-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::ProcessState::ResetAll();
        // Comes after ResetAll so that the reset cannot replace the path; otherwise the tests
        // would write outside their own folder.
        engine::Application::persistentDataPath = dir_.string();
    }
    void TearDown() override {
        engine::ProcessState::ResetAll();
        fs::remove_all(dir_);
    }
    [[nodiscard]] std::string PathOf(const std::string& key) const { return (dir_ / ("ls_" + key + ".json")).string(); }
    [[nodiscard]] std::string Bytes(const std::string& key) const {
        // A missing file gives a marker text instead of an empty string, so it cannot be mistaken
        // for an empty file.
        return engine::FileSystem::ReadAllBytes(PathOf(key)).value_or("<missing>");
    }
    // Drops the three bytes of the byte order mark and deciphers the rest. A file that cannot be
    // deciphered gives a marker text, so the comparison in the test fails with a readable message.
    [[nodiscard]] std::string Plain(const std::string& key) const {
        const std::string bytes = Bytes(key);
        EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
        return Util::Crypto::Decrypt(bytes.substr(3)).value_or("<undecipherable>");
    }
    void WriteRaw(const std::string& key, const std::string& bytes) {
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(PathOf(key), bytes));
    }

    fs::path dir_;
};

TEST_F(LocalStorageTest, AFirstReadWritesTheDefaultAndALaterWriteIsReadBack) {
    Util& util = Util::Instance();
    // Reading an absent key has a side effect: the default is stored, as the next line shows.
    EXPECT_EQ(util.GetItem("coins", 0), 0);
    EXPECT_EQ(Plain("coins"), R"({"data":0})");
    util.SetItem("coins", 5);
    EXPECT_EQ(Plain("coins"), R"({"data":5})");
    EXPECT_EQ(util.GetItem("coins", 0), 5);
    // Without this the value could be answered from memory and the file would not be read at all.
    Util::LocalStorage::ClearCache();  // as after a restart
    EXPECT_EQ(util.GetItem("coins", 0), 5);
}

TEST_F(LocalStorageTest, EveryPlainTypeAndRecordsRoundTripThroughTheFile) {
    Util& util = Util::Instance();
    util.SetItem("s", "café ☕");
    util.SetItem("d", 0.1);
    util.SetItem("b", true);
    // A record is stored as its own JSON object, while plain values are wrapped in a "data" field,
    // as the texts below show.
    util.SetItem("r", SkinCount{3, 46379.375});
    EXPECT_EQ(Plain("s"), R"({"data":"café ☕"})");
    EXPECT_EQ(Plain("d"), R"({"data":0.1})");
    EXPECT_EQ(Plain("b"), R"({"data":true})");
    EXPECT_EQ(Plain("r"), R"({"hasCount":3,"startTime":46379.375})");
    EXPECT_EQ(util.GetItem("s", ""), "café ☕");
    EXPECT_EQ(util.GetItem("d", 0.0), 0.1);
    EXPECT_EQ(util.GetItem("b", false), true);
    EXPECT_EQ(util.GetItem("r", SkinCount{}), (SkinCount{3, 46379.375}));
}

TEST_F(LocalStorageTest, ACachedKeyReadAsAnotherTypeGivesTheDefaultAndLogs) {
    Util& util = Util::Instance();
    util.SetItem("name", "abc");
    EXPECT_EQ(util.GetItem("name", ""), "abc");
    engine::LogCapture log;
    // The default also decides the type that is asked for, here int against the cached string. The
    // mismatch gives the default 7 and no conversion is tried.
    EXPECT_EQ(util.GetItem("name", 7), 7);
    EXPECT_TRUE(log.Contains("LOCALSTORAGE: key 'name' holds a value of another type"));
}

TEST_F(LocalStorageTest, AnUnreadableFileGivesTheDefaultAClearLogLineAndStaysOnDisk) {
    const engine::Cipher::Key256 otherKey = engine::Cipher::Sha256("some other build");
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    // The cases fail at successive stages: Base64 decoding, deciphering, then the shape of the
    // JSON. The last three are enciphered correctly, so only their content is at fault.
    const Case cases[] = {
        {"not Base64", "\xEF\xBB\xBF{\"data\":5}", "is not Base64 text"},
        {"empty file", "", "does not decipher"},
        {"other key",
         "\xEF\xBB\xBF" + engine::Cipher::Base64Encode(*engine::Cipher::AesEcbEncrypt(R"({"data":5})", otherKey)),
         "does not decipher"},
        {"tampered", "", "does not decipher"},  // filled below from a real file with one character changed
        {"wrong shape", "\xEF\xBB\xBF" + Util::Crypto::Encrypt(R"({"data":"five"})"), "holds JSON of another shape"},
        {"no data field", "\xEF\xBB\xBF" + Util::Crypto::Encrypt(R"({"value":5})"), "has no \"data\" field"},
        {"not an object", "\xEF\xBB\xBF" + Util::Crypto::Encrypt("[5]"), "is not a JSON object"},
    };
    // Taken by value because the tampered case fills in its bytes inside the loop.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        Util::LocalStorage::ClearCache();
        if (std::string(c.name) == "tampered") {
            Util::Instance().SetItem("coins", 12345);
            c.bytes = Bytes("coins");
            // Bytes 0 to 2 are the byte order mark, so index 5 is the third Base64 character.
            // Choosing between A and B guarantees a real change and keeps the text valid Base64,
            // so decoding passes and deciphering fails.
            c.bytes[5] = c.bytes[5] == 'A' ? 'B' : 'A';
        }
        WriteRaw("coins", c.bytes);
        engine::LogCapture log;
        // The tampered case also relies on SetItem leaving no cached value behind; with 12345
        // still in memory the damaged file would not be read.
        EXPECT_EQ(Util::Instance().GetItem("coins", -1), -1);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("left the file as it is"));
        EXPECT_EQ(Bytes("coins"), c.bytes);  // the player's file is never overwritten by a failed read
    }
}

TEST_F(LocalStorageTest, ReadFromPersistentDataReportsTheFailureAndLeavesTheRecordAlone) {
    WriteRaw("x", "\xEF\xBB\xBFnot*base64");
    // Filled with nines, so that a partial write or a reset to defaults during the failed read
    // would be noticed.
    SkinCount record{9, 9.0};
    const engine::JsonResult result = Util::Instance().ReadFromPersistentData("ls_x.json", record);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("ls_x.json is not Base64"), std::string::npos) << result.error;
    EXPECT_EQ(record, (SkinCount{9, 9.0}));
    EXPECT_FALSE(Util::Instance().ReadFromPersistentData("missing.json", record).ok);
}

TEST_F(LocalStorageTest, KeysThatWouldLeaveTheDataFolderAreRefused) {
    // Both kinds of slash are refused, and so are two dots in a row wherever they stand, even in
    // the harmless looking "a..b".
    const char* cases[] = {"../escape", "sub/key", "sub\\key", "..", "a..b"};
    for (const char* key : cases) {
        SCOPED_TRACE(key);
        engine::LogCapture log;
        Util::Instance().SetItem(key, 5);
        EXPECT_EQ(Util::Instance().GetItem(key, 3), 3);
        // One line comes from SetItem and one from GetItem, so both paths check the key. Neither
        // creates a file, which the empty folder confirms after the loop.
        EXPECT_EQ(log.Count("LOCALSTORAGE: key"), 2u);
    }
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "ls_..json"));
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "ls_../escape.json"));
}

TEST_F(LocalStorageTest, ReadersSkipTheByteOrderMarkAndAcceptAFileWithoutOne) {
    // The line break at the end must be ignored too, as it is not part of the Base64 text.
    WriteRaw("plain", Util::Crypto::Encrypt(R"({"data":"no bom"})") + "\r\n");
    EXPECT_EQ(Util::Instance().GetItem("plain", ""), "no bom");
}

TEST_F(LocalStorageTest, RemoveFileLogsAMissingName) {
    engine::LogCapture log;
    Util::Instance().RemoveFile("nothing.json");
    EXPECT_TRUE(log.Contains("File nothing.json is not Exist in " + dir_.string() + "!"));
    Util::Instance().SetItem("gone", 1);
    Util::Instance().RemoveFile("ls_gone.json");
    EXPECT_FALSE(fs::exists(PathOf("gone")));
}

TEST_F(LocalStorageTest, FileSizesFollowWholeCipherBlocks) {
    // 15 JSON bytes fill one block with padding (24 Base64 characters); 16 need a second block (44).
    Util::Instance().SetItem("k", "abcdef");  // {"data":"abcdef"} is 17 bytes
    Util::Instance().SetItem("j", 1234567);   // {"data":1234567} is 16 bytes
    Util::Instance().SetItem("i", 123456);    // {"data":123456} is 15 bytes
    EXPECT_EQ(Bytes("i").size(), 3u + 24u);
    EXPECT_EQ(Bytes("j").size(), 3u + 44u);
    // The 3 is the byte order mark. The 17 bytes of k are padded to 32, like the 16 of j, and
    // Base64 turns 32 bytes into 11 groups of 4 characters, which is 44.
    EXPECT_EQ(Bytes("k").size(), 3u + 44u);
}

}  // namespace
