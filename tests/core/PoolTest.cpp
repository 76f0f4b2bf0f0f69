/*
 * Tests two object pools that copy templates from the Prefab folder. Pool hands out placed, active
 * objects and takes them back by name, and PoolManage_Rs does the same for effects, finding the
 * list by the object's own name. An object passes from the pool to the level and back, and a new
 * copy is made only when no spare one is left. The fixture points the resource path at test
 * fixtures and resets the engine before and after each test, because the scene is global.
 */
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "core/Pool.h"
#include "core/PoolManage_Rs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/World.h"
#include "engine/prefab/PrefabLoader.h"

namespace {

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        // Set after ResetAll, so that the reset cannot undo it.
        engine::Application::resourcesPath = std::string(TINTMAZE_FIXTURES) + "/Resources";
        pool = engine::GameObject::Create("Pool")->AddComponent<Pool>();
        level = engine::GameObject::Create("PoolPosition");
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    Pool* pool = nullptr;
    engine::GameObject* level = nullptr;
};

TEST_F(PoolTest, CopiesAreMadeOnlyWhenTheListIsEmptyAndReusedAfterRecycling) {
    std::vector<engine::GameObject*> tiles;
    // Places the tiles in rows of nine: tile 10 gets x = 10 % 9 = 1 and z = 10 / 9 = 1.
    for (int i = 0; i < 60; ++i)
        tiles.push_back(pool->GetObj("dimian", level->transform(), {float(i % 9), 0, float(i / 9)}));
    EXPECT_EQ(pool->CreatedCount(), 60u);
    EXPECT_EQ(tiles[10]->name(), "dimian");
    EXPECT_TRUE(tiles[10]->activeSelf());
    EXPECT_EQ(tiles[10]->transform()->parent(), level->transform());
    EXPECT_FLOAT_EQ(tiles[10]->transform()->position().x, 1.0f);
    for (auto* t : tiles) pool->PushObj("dimian", t);
    EXPECT_EQ(pool->SpareCount("dimian"), 60u);
    // 50 is fewer than the 60 spares, so the count of created copies must not move.
    for (int i = 0; i < 50; ++i) (void)pool->GetObj("dimian", level->transform(), {});
    EXPECT_EQ(pool->CreatedCount(), 60u) << "the next level takes recycled tiles only";
}

TEST_F(PoolTest, BallReturnsToTheOriginInactiveAndComesBackActiveAtItsNewCell) {
    engine::GameObject* ball = pool->GetObj("Ball", level->transform(), {3, 0.5f, 4});
    pool->PushObj("Ball", ball);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FLOAT_EQ(ball->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(ball->transform()->position().z, 0.0f);
    // Getting the same pointer back proves the reuse. The new position and the active flag must be
    // set again, since returning the ball cleared both.
    engine::GameObject* again = pool->GetObj("Ball", level->transform(), {5, 0.5f, 2});
    EXPECT_EQ(again, ball);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FLOAT_EQ(again->transform()->position().x, 5.0f);
}

TEST_F(PoolTest, MissingTemplateHandsOutNothing) {
    engine::LogCapture log;
    EXPECT_EQ(pool->GetObj("nothing", level->transform(), {}), nullptr);
    EXPECT_TRUE(log.Contains("Prefab/nothing"));
}

TEST_F(PoolTest, EffectPoolIsLastInFirstOutAndIgnoresDoubleReturns) {
    PoolManage_Rs effects;
    engine::GameObject* a = effects.GetCopyByName("dimian", "Prefab/");
    engine::GameObject* b = effects.GetCopyByName("dimian", "Prefab/");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "dimian");
    effects.PushCopyByName(a);
    effects.PushCopyByName(b);
    // Were b listed twice, two later requests would receive the same object and move it around
    // under each other.
    effects.PushCopyByName(b);  // already pooled: ignored
    EXPECT_EQ(effects.pool["dimian"]->objectList.size(), 2u);
    // b went in last, so it comes out first, switched on again.
    EXPECT_EQ(effects.GetCopyByName("dimian", "Prefab/"), b);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(PoolTest, EffectPoolLogsMissingTemplatesAndUnknownReturns) {
    PoolManage_Rs effects;
    engine::LogCapture log;
    EXPECT_EQ(effects.GetCopyByName("Boom", "Prefab/"), nullptr);
    EXPECT_TRUE(log.Contains("资源错误Boom"));
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    // No copy named Stray was ever handed out, so there is no list to put it in. The object is
    // left as it was, still active.
    effects.PushCopyByName(stray);
    EXPECT_TRUE(log.Contains("回收失败：Stray"));
    EXPECT_TRUE(stray->activeSelf());
}

}  // namespace
