/*
 * Builds a small asset tree on disk, points Application's two asset paths at it, and reads files
 * back through StreamingAssets and Resources. Both readers take a path relative to their own root
 * and return an optional, so a missing file and an empty one stay distinguishable. Refused paths
 * must also leave a log line, which LogCapture collects.
 */
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/ProcessState.h"
#include "engine/Resources.h"
#include "engine/StreamingAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. The tree is deleted first in case an earlier process with the same id left one
        // behind.
        root_ = fs::temp_directory_path() / ("assets-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "StreamingAssets/Level");
        fs::create_directories(root_ / "Resources/UIPrefabs");
        Write("StreamingAssets/Level/Level_0.json", R"({"arrToolData":[]})");
        Write("StreamingAssets/empty.json", "");
        Write("Resources/UIPrefabs/UIGameTop_Rs.json", R"({"name":"UIGameTop_Rs"})");
        // This file sits beside both roots, so "../secret.txt" names something that exists: a
        // refusal can't be confused with a missing file.
        Write("secret.txt", "outside");
        engine::ProcessState::ResetAll();
        // The paths are assigned after the reset, so the reset can't overwrite them.
        engine::Application::streamingAssetsPath = (root_ / "StreamingAssets").string();
        engine::Application::resourcesPath = (root_ / "Resources").string();
    }
    void TearDown() override {
        engine::ProcessState::ResetAll();
        fs::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test reads them. It creates no folders; SetUp has to make them first.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(AssetsTest, PackagedFilesTellMissingFromEmpty) {
    EXPECT_EQ(engine::StreamingAssets::ReadAllText("Level/Level_0.json"), R"({"arrToolData":[]})");
    EXPECT_EQ(engine::StreamingAssets::ReadAllText("empty.json"), std::optional<std::string>(""));
    EXPECT_FALSE(engine::StreamingAssets::ReadAllText("Level/Level_999.json").has_value());
    EXPECT_FALSE(engine::StreamingAssets::ReadAllText("Level").has_value());  // a folder is not a file
}

TEST_F(AssetsTest, PathsThatLeaveTheAssetFolderAreRefusedWithALogLine) {
    // The second path goes down one folder and up two, ending at the same file as the first.
    // Backslash and drive-letter forms are refused as well.
    const char* cases[] = {"../secret.txt", "Level/../../secret.txt", "/etc/passwd", "..\\secret.txt", "C:\\x.json"};
    for (const char* path : cases) {
        SCOPED_TRACE(path);
        // A new capture for each path, so a line logged for an earlier one can't satisfy the
        // checks.
        engine::LogCapture log;
        EXPECT_FALSE(engine::StreamingAssets::ReadAllText(path).has_value());
        EXPECT_FALSE(engine::Resources::LoadText(path).has_value());
        EXPECT_TRUE(log.Contains("ASSETS: refused path"));
        EXPECT_TRUE(log.Contains("RESOURCES: refused path"));
    }
    EXPECT_TRUE(engine::StreamingAssets::IsSafeRelativePath("Level/Level..0.json"));  // dots inside a name are fine
}

TEST_F(AssetsTest, ResourceNamesWithoutExtensionFindTheirJsonFile) {
    EXPECT_EQ(engine::Resources::LoadText("UIPrefabs/UIGameTop_Rs"), R"({"name":"UIGameTop_Rs"})");
    EXPECT_EQ(engine::Resources::LoadText("UIPrefabs/UIGameTop_Rs.json"), R"({"name":"UIGameTop_Rs"})");
    EXPECT_TRUE(engine::Resources::Exists("UIPrefabs/UIGameTop_Rs"));
    EXPECT_FALSE(engine::Resources::Exists("UIPrefabs/UIMissing_Rs"));
}

}  // namespace
