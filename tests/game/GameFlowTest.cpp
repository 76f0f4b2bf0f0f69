/*
 * Plays the level flow from start to finish without a window: level files are written to a
 * temporary folder, the controller loads them, the ball is swiped by direct calls and the world is
 * ticked by hand. The stored "Level" preference picks the level, the map holds the cell codes, and
 * the pool hands out and takes back sparks. Tests write their files and set the preference before
 * they call ReadLevel or EnterGame, because those calls read both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "core/GameComponents.h"
#include "core/Pool.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/tween/TweenManager.h"
#include "game/GameManager.h"
#include "game/PlayerMove.h"

namespace {

namespace fs = std::filesystem;

// A scene with just the level controller, the pool, the level root and a camera, reading level files from a
// throw-away folder and the shipped object templates.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static flag outlives the fixture object, so the component types are registered once
        // per process and not again for each test.
        static bool registered = false;
        if (!registered) RegisterGameComponents(engine::ComponentRegistry::Get());
        registered = true;
        engine::ProcessState::ResetAll();
        // The process id and the test name keep the folders of tests running in parallel apart.
        dir = fs::temp_directory_path() / ("tintmaze_flow_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Level");
        engine::Application::streamingAssetsPath = dir.string();
        engine::Application::resourcesPath = std::string(TINTMAZE_ASSETS) + "/Resources";
        engine::GameObject* root = engine::GameObject::Create("Scene");
        engine::GameObject::Create("Pool", root->transform())->AddComponent<Pool>();
        engine::GameObject::Create("PoolPosition", root->transform());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera", root->transform());
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        gm = engine::GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
    }
    void TearDown() override {
        engine::ProcessState::ResetAll();
        fs::remove_all(dir);
    }
    void WriteLevel(int index, const std::string& text) const {
        std::ofstream(dir / "Level" / ("Level_" + std::to_string(index) + ".json")) << text;
    }
    // The cast drops any part of a frame. The times used here come out whole: 0.1 s is 6 ticks,
    // 0.2 s is 12 and 2.2 s is 132.
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) engine::World::Get().Tick(1.0f / 60.0f);
    }

    fs::path dir;
    GameManager* gm = nullptr;
};

// The start cell (id 1) is at (3, 6) and one floor cell (id 0) lies to its right, so a single
// swipe to the right paints the level.
constexpr const char* kTwoCells = R"({"arrToolData":[{"id":1,"x":3,"y":6},{"id":0,"x":4,"y":6}]})";

TEST_F(GameFlowTest, BrokenLevelFilesAreSkippedForTheNextPlayableOneAndTheStoredLevelStays) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* logged;
    };
    // Each row breaks Level_0.json in another way. The 10x15 grid takes x from 0 to 9 and y from 0
    // to 14, so (10, 1) and (1, 15) are the first cells past each edge.
    const Case cases[] = {
        {nullptr, "LEVEL: Level/Level_0.json is missing or unreadable, trying the next level file"},
        {"{broken", "LEVEL: Level/Level_0.json is not a level"},
        {R"({"arrToolData":[{"id":0,"x":1,"y":1}]})", "LEVEL: Level/Level_0.json has no start cell"},
        {R"({"arrToolData":[{"id":1,"x":1,"y":1},{"id":1,"x":2,"y":1}]})", "has 2 start cells"},
        {R"({"arrToolData":[{"id":1,"x":1,"y":1},{"id":0,"x":10,"y":1}]})", "(10, 1) outside the 10x15 grid"},
        {R"({"arrToolData":[{"id":1,"x":1,"y":15}]})", "(1, 15) outside the 10x15 grid"},
        {R"({"arrToolData":[{"id":1,"x":1,"y":1},{"id":0,"y":1}]})",
         "LEVEL: Level/Level_0.json has a cell without 'x' (arrToolData[1]), trying the next level file"},
    };
    WriteLevel(1, kTwoCells);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        fs::remove(dir / "Level" / "Level_0.json");
        if (c.text != nullptr) WriteLevel(0, c.text);
        // The rows share one controller, so the stored level is set back and the last row's level
        // is recycled before the next load.
        engine::PlayerPrefs::SetInt("Level", 0);
        gm->Recycle();
        // A fresh capture for each row keeps a message logged for an earlier row from satisfying
        // this one.
        engine::LogCapture log;
        gm->ReadLevel();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("LEVEL: level index 0 plays Level/Level_1.json in place of Level/Level_0.json"));
        EXPECT_EQ(gm->map.File(), "Level/Level_1.json");
        // Only the file is swapped. The level index stays 0, or a broken file would move the
        // player's progress.
        EXPECT_EQ(gm->LevelID, 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), 0) << "the player's level is never lost";
        ASSERT_NE(PlayerMove::Instance(), nullptr);
        EXPECT_EQ(PlayerMove::Instance()->transform()->position().x, 3.0f);
    }
}

TEST_F(GameFlowTest, NoPlayableFileAnywhereStillGivesAWinnableLevel) {
    engine::LogCapture log;
    gm->EnterGame();
    EXPECT_TRUE(log.Contains("LEVEL: no playable level file, playing the built-in two-cell level"));
    // No level file was written, so the built-in level is all there is: one ball cell and one
    // floor cell still to paint.
    EXPECT_EQ(gm->map.Count(Map::kFloor), 1);
    EXPECT_EQ(gm->map.Count(Map::kBall), 1);
}

TEST_F(GameFlowTest, NegativeStoredLevelPlaysLevelZero) {
    WriteLevel(0, kTwoCells);
    engine::PlayerPrefs::SetInt("Level", -7);
    engine::LogCapture log;
    gm->ReadLevel();
    EXPECT_EQ(gm->LevelID, 0);
    EXPECT_EQ(gm->RealLevelID, 1);
    EXPECT_EQ(gm->map.File(), "Level/Level_0.json");
    EXPECT_TRUE(log.Contains("LEVEL: stored level -7 is negative, playing level 0"));
}

TEST_F(GameFlowTest, LevelNumbersNearTheIntLimitNeitherOverflowNorGoBackwards) {
    struct Case {
        int stored;
        int playedIndex;
        int afterWin;
    };
    // The shown number is the index plus one and must fit an int, which makes INT_MAX - 1 the last
    // index that can be played.
    const Case cases[] = {
        {INT_MAX - 2, INT_MAX - 2, INT_MAX - 1},
        {INT_MAX - 1, INT_MAX - 1, INT_MAX - 1},  // the last level: winning it plays it again
        {INT_MAX, INT_MAX - 1, INT_MAX - 1},      // a stored value past the last level plays the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both the played level and the one after the win get a file. FileIndexForLevel maps such
        // huge level indexes to the index used in the file name.
        WriteLevel(Map::FileIndexForLevel(c.playedIndex), kTwoCells);
        WriteLevel(Map::FileIndexForLevel(c.afterWin), kTwoCells);
        engine::PlayerPrefs::SetInt("Level", c.stored);
        gm->Recycle();
        engine::LogCapture log;
        gm->ReadLevel();
        EXPECT_EQ(gm->LevelID, c.playedIndex);
        EXPECT_EQ(gm->FinalLevelID, c.playedIndex + 1) << "the shown level number";
        if (c.stored != c.playedIndex) {
            EXPECT_TRUE(log.Contains("LEVEL: stored level 2147483647 is past the last level, playing 2147483646"));
        }
        gm->AdvanceLevel();
        EXPECT_EQ(gm->LevelID, c.afterWin);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), c.afterWin);
        // A shown number that had overflowed would typically come out negative.
        EXPECT_GT(gm->FinalLevelID, 0);
    }
}

TEST_F(GameFlowTest, TheSlideThatPaintsTheLastCellWinsAndTheNextLevelFollows) {
    // The path has a corner: right from (3, 6) to (4, 6), then up to (4, 7). Two slides are
    // needed, so the first must not win.
    WriteLevel(0, R"({"arrToolData":[{"id":1,"x":3,"y":6},{"id":0,"x":4,"y":6},{"id":0,"x":4,"y":7}]})");
    WriteLevel(1, kTwoCells);
    gm->EnterGame();
    ASSERT_EQ(gm->LoadCount(), 1);
    PlayerMove* ball = PlayerMove::Instance();
    ASSERT_NE(ball, nullptr);
    engine::World::Get().Tick(1.0f / 60.0f);
    ball->MoveTowards(maze::Direction::Right);
    EXPECT_EQ(gm->map.Count(Map::kFloor), 1);
    Seconds(0.2f);
    ball->MoveTowards(maze::Direction::Up);
    EXPECT_EQ(gm->map.Count(Map::kFloor), 0) << "the walk paints the whole path at once";
    EXPECT_TRUE(ball->isOperate) << "the win is decided when the slide ends, not when the swipe is read";
    // Six ticks are enough for the one-cell slide to end. The ball then takes no more swipes, but
    // the stored level changes only later, within the next 2.2 s.
    Seconds(0.1f);
    EXPECT_FALSE(ball->isOperate);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", 0), 0);
    Seconds(2.2f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", 0), 1);
    EXPECT_EQ(gm->LoadCount(), 2);
    EXPECT_EQ(gm->map.File(), "Level/Level_1.json");
    // The ball is looked up again, since the pointer taken before the win belongs to the level
    // that was just replaced.
    EXPECT_TRUE(PlayerMove::Instance()->isOperate);
}

TEST_F(GameFlowTest, ABumpPaintsNothingNewAndStartsNoWinCheck) {
    WriteLevel(0, kTwoCells);
    gm->EnterGame();
    PlayerMove* ball = PlayerMove::Instance();
    engine::World::Get().Tick(1.0f / 60.0f);
    // There is no cell at (3, 7), so the ball bumps and stays on (3, 6).
    ball->MoveTowards(maze::Direction::Up);
    EXPECT_TRUE(ball->isMove);
    Seconds(0.2f);
    EXPECT_FALSE(ball->isMove);
    // The bump paints over the ball code of the start cell, so the map no longer says where the
    // ball is. The next swipe has to use the ball's own record.
    EXPECT_EQ(gm->map.Count(Map::kBall), 0);
    EXPECT_EQ(gm->map.Count(Map::kFloor), 1);
    ball->MoveTowards(maze::Direction::Right);  // still starts from the ball's real cell
    Seconds(0.2f);
    EXPECT_EQ(gm->map.At({4, 6}), Map::kBall);
}

TEST_F(GameFlowTest, ASparkGoesBackToThePoolWhenItsBurstEndsSoLongLevelsMakeNoNewOnes) {
    // A corridor the ball can slide along both ways; the side cell keeps the level from being won.
    WriteLevel(0, R"({"arrToolData":[{"id":1,"x":3,"y":6},{"id":0,"x":4,"y":6},{"id":0,"x":5,"y":6},)"
                  R"({"id":0,"x":3,"y":7}]})");
    gm->EnterGame();
    PlayerMove* ball = PlayerMove::Instance();
    ASSERT_NE(ball, nullptr);
    Pool* pool = Pool::Instance();
    engine::World::Get().Tick(1.0f / 60.0f);
    ball->MoveTowards(maze::Direction::Right);
    Seconds(0.2f);
    ASSERT_NE(ball->zhuangqiang.Get(), nullptr) << "the slide ended with a spark";
    // The burning spark is in use, so the pool has no spare yet. It comes back once the burst is
    // over.
    EXPECT_EQ(pool->SpareCount("pengqi"), 0u);
    Seconds(1.5f);
    EXPECT_EQ(ball->zhuangqiang.Get(), nullptr);
    EXPECT_EQ(pool->SpareCount("pengqi"), 1u);
    for (const auto& ref : gm->AllLevelObject) {
        // An entry whose object is gone gives null and is skipped.
        if (engine::GameObject* obj = ref.Get()) {
            EXPECT_NE(obj->name(), "pengqi") << "returned sparks leave the level";
        }
    }
    const std::size_t made = pool->CreatedCount();
    // The ball rests at the right end, so Left comes first. After 20 swipes it is at the right end
    // again, and the Left that follows the loop is a real slide too.
    const maze::Direction back[] = {maze::Direction::Left, maze::Direction::Right};
    for (int i = 0; i < 20; ++i) {
        ball->MoveTowards(back[i % 2]);
        Seconds(0.2f);  // the next slide starts while the last spark may still burn
    }
    EXPECT_LE(pool->CreatedCount(), made + 1) << "at most one spark burns while another is taken";
    EXPECT_EQ(gm->LoadCount(), 1) << "the level was never won";

    // The level is recycled while a spark still burns and the ball comes back for the next one: the spark is
    // pooled once, not again when the ball next looks at it.
    ball->MoveTowards(maze::Direction::Left);
    Seconds(0.2f);
    ASSERT_NE(ball->zhuangqiang.Get(), nullptr);
    // Read while the spark still burns, so it is not in this count. Pooling it once gives spare +
    // 1; pooling it on recycling and again from the ball would give spare + 2.
    const std::size_t spare = pool->SpareCount("pengqi");
    gm->Recycle();
    gm->EnterGame();
    Seconds(1.5f);
    EXPECT_EQ(pool->SpareCount("pengqi"), spare + 1);
}

}  // namespace
