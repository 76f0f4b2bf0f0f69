/*
 * Runs the bird flight, the burst effect and the touch events in the real world loop at a fixed 60
 * frames a second. Effects are started by direct calls and then judged by their state after a
 * stretch of simulated time. The touch test feeds input frames by hand, one before each tick, and
 * compares the exact order of events.
 */
#include <gtest/gtest.h>

#include "app/BaseScene_Rs.h"
#include "core/App_Rs.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "game/BaseBoomEffect_Rs.h"
#include "game/NiaoGift.h"
#include "game/TouchTool.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    // Adding 0.5 rounds to the nearest whole frame, so a product that falls just below an integer
    // does not lose one: 0.6 seconds is 36 frames.
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine::World::Get().Tick(1.0f / 60.0f);
    }
};

TEST_F(EffectsTest, PausedBirdNeitherTurnsNorMovesAndResumesWhereItStopped) {
    engine::GameObject* root = engine::GameObject::Create("Niao");
    engine::GameObject* bird = engine::GameObject::Create("niao", root->transform());
    auto* gift = root->AddComponent<NiaoGift>();
    gift->RefreshSet({6, 0, 8});
    // The bird's sideways offset is half the horizontal distance of the target plus 0.5: √(36 +
    // 64) = 10 gives 5.5.
    EXPECT_FLOAT_EQ(bird->transform()->localPosition.x, std::sqrt(36.0f + 64.0f) * 0.5f + 0.5f);
    Seconds(1.0f);
    // At 30 degrees a second a frame turns half a degree, so the tolerance of 0.6 allows for one
    // frame more or less.
    EXPECT_NEAR(gift->rotateX, -120.0f, 0.6f);
    gift->PauseMove();
    const float angle = gift->rotateX;
    const float height = bird->transform()->localPosition.y;
    Seconds(2.0f);
    // The comparison is this tight because a paused bird must not advance at all, even over 120
    // frames.
    EXPECT_FLOAT_EQ(gift->rotateX, angle);
    EXPECT_FLOAT_EQ(bird->transform()->localPosition.y, height);
    gift->RestoreMove();
    Seconds(1.0f);
    EXPECT_NEAR(gift->rotateX, angle - 30.0f, 0.6f);
    EXPECT_GT(bird->transform()->localPosition.y, height);
}

TEST_F(EffectsTest, BirdFlightEndsHiddenAndStopsTurning) {
    engine::GameObject* root = engine::GameObject::Create("Niao");
    engine::GameObject::Create("niao", root->transform());
    auto* gift = root->AddComponent<NiaoGift>();
    gift->RefreshSet({2, 0, 2});
    // The flight has to be over within these 3930 frames, with the whole root hidden and not just
    // the bird.
    Seconds(65.5f);
    EXPECT_FALSE(gift->isRun);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(EffectsTest, BurstEffectKeepsItsFirstKeyAndReplaysOnEveryInit) {
    engine::GameObject* fx = engine::GameObject::Create("Boom");
    engine::GameObject* child = engine::GameObject::Create("ps", fx->transform());
    auto* particles = child->AddComponent<engine::ParticleSystem>();
    auto* boom = fx->AddComponent<BaseBoomEffect_Rs>();
    int done = 0;
    boom->Init({1, 2, 3}, "Boom", 0.5f, [&done] { ++done; });
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(boom->baoZha.Get(), particles);
    Seconds(0.6f);
    EXPECT_EQ(done, 1);
    // The second Init moves the effect and restarts its time but keeps the first key. Its empty
    // callback replaces the earlier one, so `done` must still be 1 after another 0.6 seconds.
    boom->Init({4, 5, 6}, "Other", 0.5f, {});
    EXPECT_EQ(boom->key, "Boom");
    EXPECT_FLOAT_EQ(fx->transform()->position().x, 4.0f);
    Seconds(0.6f);
    EXPECT_EQ(done, 1);
}

TEST_F(EffectsTest, TouchEventsFollowThePointerAndAStillTouchMovesEveryFrame) {
    std::vector<std::string> seen;
    // The events are static while the handlers refer to the local `seen`, so the returned ids are
    // kept to remove the handlers before it goes out of scope.
    const int down = TouchTool::onDown.Add([&](engine::Vec3, int id) { seen.push_back("down" + std::to_string(id)); });
    const int move = TouchTool::onMove.Add([&](engine::Vec3, int) { seen.push_back("move"); });
    const int up = TouchTool::onUp.Add([&](engine::Vec3 p, int) { seen.push_back("up@" + std::to_string(int(p.x))); });
    engine::GameObject::Create("Touch")->AddComponent<TouchTool>();
    EXPECT_FALSE(TouchTool::IsTouchUI()) << "no touch, so nothing is over the interface";
    engine::InputFrame press;
    press.pointer.push_back({engine::PointerEventType::Down, {50, 60}, 0});
    engine::Input::Apply(press);
    engine::World::Get().Tick(1.0f / 60.0f);
    // Empty input frames carry no pointer event, yet the finger is still down, so each tick must
    // report a move.
    for (int i = 0; i < 2; ++i) {
        engine::Input::Apply(engine::InputFrame{});
        engine::World::Get().Tick(1.0f / 60.0f);
    }
    engine::InputFrame release;
    release.pointer.push_back({engine::PointerEventType::Up, {70, 60}, 0});
    engine::Input::Apply(release);
    engine::World::Get().Tick(1.0f / 60.0f);
    // The press and release frames add no move of their own, even though the finger lifts at x 70
    // after going down at 50.
    EXPECT_EQ(seen, (std::vector<std::string>{"down0", "move", "move", "up@70"}));
    TouchTool::onDown.Remove(down);
    TouchTool::onMove.Remove(move);
    TouchTool::onUp.Remove(up);
    EXPECT_TRUE(TouchTool::onDown.empty());
}

}  // namespace
