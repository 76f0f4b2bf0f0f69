/*
 * Plays keyframed animations on a small rig held in the test and on a shipped one, and reads the
 * results back from the parts' transforms and image colours. A rig must be loaded before
 * SetAnimation can start one of its animations; Step then advances the track by a given time, so
 * no test needs world frames. Completed animations are reported through onComplete, which the
 * fixture collects in a list of names. The fixture resets the process state around each of its
 * tests, while the asset test clears the world itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletalAnimation.h"

namespace {

// Each key is a time followed by its values, so [0.5, 10, 40] means x 10 and y 40 at 0.5 s. The
// position keys of "pop" stop halfway through its duration, which lets a test see the last key
// being held. "idle" moves nothing and serves to count cycles.
constexpr const char* kRig = R"({
  "parts": [{"name": "star", "sprite": "Sprites/star", "size": [80, 80], "position": [10, 0], "color": "#ffd34d"}],
  "animations": {
    "pop": {"duration": 1.0, "timelines": [{"part": "star",
        "position": [[0, 10, 0], [0.5, 10, 40]], "scale": [[0, 1, 1], [1, 2, 3]],
        "rotation": [[0, 0], [1, 90]], "alpha": [[0, 1], [1, 0]]}]},
    "idle": {"duration": 0.5, "timelines": []}
  }})";

class SkeletalAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::GameObject* go = engine::GameObject::Create("art", nullptr, true);
        anim = go->AddComponent<engine::SkeletalAnimation>();
        ASSERT_TRUE(anim->Load(kRig, "test rig"));
        // Set after Load and before any animation starts, so no completion is missed.
        anim->onComplete = [this](const std::string& name) { completed.push_back(name); };
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    engine::SkeletalAnimation* anim = nullptr;
    std::vector<std::string> completed;
};

TEST_F(SkeletalAnimationTest, KeyframesAreInterpolatedAndHeldAfterTheLastKey) {
    engine::GameObject* star = anim->Part("star");
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(anim->SetAnimation(0, "pop", false));
    struct Sample {
        // Time added by this sample, not its place on the track: the three samples lie at 0.25,
        // 0.75 and 1.25 s.
        float step;
        float y, scaleX, scaleY, alpha;
    };
    // At 0.25 s the position is halfway to its key at 0.5 s, so y is 20, while scale and alpha are
    // a quarter of the way: 1.25, 1.5 and 0.75. At 0.75 s y is held at 40. The last step runs past
    // the end at 1 s and must leave the final keys in place, not extrapolate.
    const Sample samples[] = {
        {0.25f, 20.0f, 1.25f, 1.5f, 0.75f}, {0.5f, 40.0f, 1.75f, 2.5f, 0.25f}, {0.5f, 40.0f, 2.0f, 3.0f, 0.0f}};
    for (const Sample& s : samples) {
        anim->Step(s.step);
        SCOPED_TRACE(anim->TrackTime());
        engine::RectTransform* rt = star->rectTransform();
        EXPECT_NEAR(rt->anchoredPosition.x, 10.0f, 1e-4f);
        EXPECT_NEAR(rt->anchoredPosition.y, s.y, 1e-4f);
        EXPECT_NEAR(rt->localScale.x, s.scaleX, 1e-4f);
        EXPECT_NEAR(rt->localScale.y, s.scaleY, 1e-4f);
        EXPECT_NEAR(star->GetComponent<engine::Image>()->color.a, s.alpha, 1e-4f);
    }
    // A single completion, although the last step overshot the end by 0.25 s.
    EXPECT_EQ(completed, (std::vector<std::string>{"pop"}));
    EXPECT_FALSE(anim->IsPlaying());
}

// Five steps of 0.1 s at double speed make 1 s, which is two cycles of the 0.5 s "idle". Each
// cycle reports its completion and the track keeps playing.
TEST_F(SkeletalAnimationTest, ALoopCompletesEveryCycleAndTimeScaleSpeedsItUp) {
    anim->timeScale = 2.0f;
    ASSERT_TRUE(anim->SetAnimation(0, "idle", true));
    for (int i = 0; i < 5; ++i) anim->Step(0.1f);  // 1 s of animation time
    EXPECT_EQ(completed, (std::vector<std::string>{"idle", "idle"}));
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(anim->CurrentAnimation(), "idle");
}

// Failed calls return false and log the name they were given. A failed Load must not leave the
// object half replaced, so the rig loaded in SetUp has to survive it.
TEST_F(SkeletalAnimationTest, BadNamesAndBrokenDescriptionsLogAndPlayNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(anim->SetAnimation(0, "missing", false));
    EXPECT_TRUE(log.Contains("SKELETON: no animation 'missing'"));
    EXPECT_FALSE(anim->Load("{ broken", "broken rig"));
    EXPECT_TRUE(log.Contains("SKELETON: broken description broken rig"));
    EXPECT_NE(anim->Part("star"), nullptr);  // the earlier rig stays
    // The names come in alphabetical order, not in the order of the description, which lists "pop"
    // first.
    EXPECT_EQ(anim->AnimationNames(), (std::vector<std::string>{"idle", "pop"}));
}

}  // namespace

namespace {

TEST(SkeletalAnimationAsset, TheFullBarRigLoadsWithItsAnimation) {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/Resources/Skeletons/jindutiao_full.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This test runs without the fixture, so it empties the world itself, here and again at the
    // end.
    engine::World::Get().Clear();
    auto* anim = engine::GameObject::Create("art", nullptr, true)->AddComponent<engine::SkeletalAnimation>();
    ASSERT_TRUE(anim->Load(text, "jindutiao_full"));
    EXPECT_EQ(anim->AnimationNames(), (std::vector<std::string>{"animation"}));
    ASSERT_TRUE(anim->SetAnimation(0, "animation", false));
    anim->Step(0.3f);
    EXPECT_GT(anim->Part("starMid")->GetComponent<engine::Image>()->color.a, 0.9f);
    // Brings the track to 1.3 s, past the end of the animation; the star that was almost opaque at
    // 0.3 s has to finish fully transparent.
    anim->Step(1.0f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(anim->Part("starMid")->GetComponent<engine::Image>()->color.a, 0.0f);
    engine::World::Get().Clear();
}

}  // namespace
