/*
 * Checks how Util reads packaged files, parses them into records, caches configs by key and builds
 * paths. Each test runs against a fresh directory of small JSON files that the fixture writes and
 * then installs as the engine's streaming assets path. AdsData is the record type the templated
 * loaders fill, through its Visit method. Util is reached through a shared instance, so the
 * fixture resets process state before and after each test.
 */
#include "core/Util.h"
#include "engine/ProcessState.h"

#include "engine/Application.h"
#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using GF::Util;

struct AdsData {
    // These defaults differ from the values in the JSON files, so a result of "default" shows that
    // nothing was loaded.
    int version = 1;
    std::string name = "default";
    void Visit(engine::FieldVisitor& v) {
        v.Field("version", version);
        v.Field("name", name);
    }
};

class StreamAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("sa-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Config");
        std::ofstream(dir_ / "Config/AdsConfig.json") << R"({"version":3,"name":"ads"})";
        std::ofstream(dir_ / "Config/Other.json") << R"({"version":4,"name":"other"})";
        // Opening the stream creates the file even though no bytes are written. Each temporary
        // stream closes at the end of its statement, so the contents are on disk before a test
        // reads them.
        std::ofstream(dir_ / "Config/Empty.json") << "";
        std::ofstream(dir_ / "Config/Broken.json") << R"({"version":)";
        engine::ProcessState::ResetAll();
        engine::Application::streamingAssetsPath = dir_.string();
    }
    void TearDown() override {
        engine::ProcessState::ResetAll();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(StreamAssetsTest, ReadsARecordAndReportsEveryKindOfFailureAsAbsent) {
    const std::optional<AdsData> ads = Util::Instance().ReadFromStreamAssets<AdsData>("Config/AdsConfig.json");
    // Stops here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->version, 3);

    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"Config/Missing.json", "error : "},
        {"Config/Empty.json", "is not JSON"},
        {"Config/Broken.json", "is not JSON"},
        {"../outside.json", "refused path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Constructed anew for each case, because two cases expect the same message.
        engine::LogCapture log;
        EXPECT_FALSE(Util::Instance().ReadFromStreamAssets<AdsData>(c.path).has_value());
        EXPECT_TRUE(log.Contains(c.logged));
    }
    engine::LogCapture log;
    (void)Util::Instance().ReadTextFromStreamAssets("Level/Level_7.json");
    EXPECT_TRUE(log.Contains("error : " + dir_.string() + "/Level/Level_7.json"));
}

TEST_F(StreamAssetsTest, AnEmptyPackagedFileIsEmptyTextNotAFailure) {
    EXPECT_EQ(Util::Instance().ReadTextFromStreamAssets("Config/Empty.json"), std::optional<std::string>(""));
}

TEST_F(StreamAssetsTest, GetConfigKeepsTheFirstRecordLoadedUnderAKey) {
    Util& util = Util::Instance();
    EXPECT_EQ(util.GetConfig<AdsData>("Config/AdsConfig.json", "ads-test").name, "ads");
    // Other.json holds "other", but the key was already filled from AdsConfig.json, so the path is
    // not consulted.
    EXPECT_EQ(util.GetConfig<AdsData>("Config/Other.json", "ads-test").name, "ads");
    // A failed load is not cached: the key can still be filled by a readable file.
    engine::LogCapture log;
    EXPECT_EQ(util.GetConfig<AdsData>("Config/Missing.json", "late-test").name, "default");
    EXPECT_EQ(util.GetConfig<AdsData>("Config/Other.json", "late-test").name, "other");
}

TEST_F(StreamAssetsTest, PathHelpersJoinTheDirectoriesWithASlash) {
    const std::string savedData = engine::Application::persistentDataPath;
    engine::Application::persistentDataPath = "/data/tm";
    EXPECT_EQ(Util::Instance().GetFilePathOfStreamingAssetsPath("a/b.json"), dir_.string() + "/a/b.json");
    EXPECT_EQ(Util::Instance().GetFilePathOfPersistentDataPath("ls_k.json"), "/data/tm/ls_k.json");
    engine::Application::persistentDataPath = "";
    EXPECT_EQ(Util::Instance().GetFilePathOfPersistentDataPath("ls_k.json"), "ls_k.json");  // never the root
    engine::Application::persistentDataPath = savedData;
}

}  // namespace
