/*
 * Tests how the tables and debug flags are loaded from the streaming assets, and then runs the
 * chest rules on the shipped tables. The fixture points streamingAssetsPath at an empty directory
 * of its own, so a file is missing until WriteAsset creates it. Order matters with new tables:
 * MyUIJson::Init has to load them before WZManage_Rs::Init builds its lookups and
 * CreatorInitSelect chooses games.
 */
#include "EconomyFixture.h"

#include "engine/Application.h"
#include "engine/Debug.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SetupTest : public EconomyFixture {
protected:
    void SetUp() override {
        // The base runs first, so whatever it prepares, the asset path set below is the one in
        // force.
        EconomyFixture::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("tm_economy_assets_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::streamingAssetsPath = dir_.string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        EconomyFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Init reads it.
    void WriteAsset(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

    std::filesystem::path dir_;
};

TEST_F(SetupTest, MissingTablesKeepTheEconomyOffEvenWhenForcedOn) {
    const engine::LogCapture log;
    MyUIJson::Init();
    EXPECT_FALSE(MyUIJson::isLoaded);
    EXPECT_TRUE(MyUIJson::config.SkinExchange.empty());
    EXPECT_TRUE(log.Contains("error : " + (dir_ / "myUISJson.json").string()));
    WZManage_Rs::debugConfig.isWzForceOpen = true;
    EXPECT_FALSE(WZManage_Rs::wzIsOpen());
    EXPECT_TRUE(log.Contains("reward economy stays off"));

    WriteAsset("myUISJson.json", "{}");  // readable but without a single outside game
    MyUIJson::Init();
    EXPECT_FALSE(MyUIJson::isLoaded);
}

TEST_F(SetupTest, DebugFlagsAreReadFromTheirFileAndLoggedAsJson) {
    {
        const engine::LogCapture log;
        WZManage_Rs::InitDebugConfig();
        EXPECT_FALSE(WZManage_Rs::debugConfig.isWzForceOpen || WZManage_Rs::debugConfig.isRateForceOpen ||
                     WZManage_Rs::debugConfig.isTestForceBtn);
        EXPECT_TRUE(log.Contains("error : " + (dir_ / "DebugConfig.json").string()));
    }
    WriteAsset("DebugConfig.json", R"({"isWzForceOpen": true})");
    const engine::LogCapture log;
    WZManage_Rs::InitDebugConfig();
    // A key missing from the file leaves its flag false, and the log line still lists all three
    // flags.
    EXPECT_TRUE(WZManage_Rs::debugConfig.isWzForceOpen);
    EXPECT_FALSE(WZManage_Rs::debugConfig.isTestForceBtn);
    EXPECT_TRUE(log.Contains(R"({"isWzForceOpen":true,"isRateForceOpen":false,"isTestForceBtn":false})"));
}

// The rules run over the shipped tables for a whole player life of chests without one complaint.
TEST_F(SetupTest, ShippedTablesDriveTheRulesWithoutWarnings) {
    engine::Application::streamingAssetsPath = std::string(TINTMAZE_ASSETS) + "/StreamingAssets";
    MyUIJson::Init();
    ASSERT_TRUE(MyUIJson::isLoaded);
    WZManage_Rs::Init();
    // Without these hooks the draws differ from run to run, so the checks below have to hold for
    // whatever is drawn.
    WZManage_Rs::hooks.RangeInt = nullptr;  // real draws
    WZManage_Rs::hooks.RangeFloat = nullptr;
    WZManage_Rs::CreatorInitSelect();
    ASSERT_EQ(data().arrSelectSkinId.size(), 3u);

    const engine::LogCapture log;
    for (const double zuanShi : {0.0, 6500.0, 9995.0, 10000.0}) {
        data().zuanShi = zuanShi;
        EXPECT_EQ(WZManage_Rs::GetArrSkinId().size(), 3u);
        // GetTest adds ten portions per chosen game, so 20 rounds at four balances make 800 draws
        // per game, enough to bring skins close to their completing count.
        for (int round = 0; round < 20; ++round) WZManage_Rs::GetTest();
    }
    for (const auto& [title, skin] : data().dicSkinCount) {
        SCOPED_TRACE(title);
        const SkinExchangeChild* row = MyUIJson::config.SkinExchangeChild.Find(title);
        ASSERT_NE(row, nullptr);
        EXPECT_LT(skin.count, WZManage_Rs::GetSkinNeedCount(*row));  // portions never reach the completing count
    }
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

}  // namespace
