/*
 * Checks the delayed callbacks of Util, which run on the engine's frame loop and not on real time.
 * Delay2Do starts a tween, World::Tick advances it, and the returned handle can stop it. The tests
 * step the world by hand, so the timing is exact.
 */
#include "core/Util.h"
#include "engine/ProcessState.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace {

class DelayTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    static void Frames(int count) {
        // 0.25 is exact in binary, so four frames add up to exactly 1 s.
        for (int i = 0; i < count; ++i) engine::World::Get().Tick(0.25f);
    }
};

TEST_F(DelayTest, CompletesOnceAfterItsTimeAndUpdatesEveryFrameBefore) {
    int updates = 0;
    int completes = 0;
    (void)GF::Util::Instance().Delay2Do(
        1.0f, [&] { ++completes; }, [&] { ++updates; });
    Frames(3);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(updates, 3);
    Frames(3);
    EXPECT_EQ(completes, 1);
    // The fourth frame reaches 1 s and runs both callbacks; frames five and six add nothing.
    EXPECT_EQ(updates, 4);
}

TEST_F(DelayTest, AStoppedTimerNeverCompletes) {
    int completes = 0;
    engine::Tween timer = GF::Util::Instance().Delay2Do(1.0f, [&] { ++completes; });
    Frames(2);
    timer.Kill();
    Frames(6);
    EXPECT_EQ(completes, 0);
}

}  // namespace
