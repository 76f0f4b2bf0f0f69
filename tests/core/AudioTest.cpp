/*
 * Runs two audio classes against the null audio output and compares what reaches its log.
 * AudioManage_Rs is built on the GameData of the fixture, while AudioManager is added as a
 * component to a game object. Played() flattens the log into "kind:clip" strings, so a test can
 * check order and count together. The log and the vibrator setting are process-wide, so the
 * fixture resets that state around every test.
 */
#include <gtest/gtest.h>

#include "core/AudioManage_Rs.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/IAudioDevice.h"
#include "engine/IVibrator.h"
#include "engine/ProcessState.h"
#include "engine/Vibration.h"
#include "engine/World.h"

namespace {

class CountingVibrator final : public engine::IVibrator {
public:
    void Vibrate(int64_t milliseconds) override { pulses.push_back(milliseconds); }
    // Patterns and cancels leave no trace; only single pulses are counted.
    void Vibrate(const std::vector<int64_t>&, int) override {}
    void Cancel() override {}
    std::vector<int64_t> pulses;
};

class AudioTest : public ::testing::Test {
protected:
    // The reset comes first so that it cannot undo the resource path and vibrator set after it.
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::Application::resourcesPath = std::string(TINTMAZE_ASSETS) + "/Resources";
        engine::Vibration::Set(&vibrator);
    }
    // Runs while the vibrator member, whose address the engine was given, still exists.
    void TearDown() override { engine::ProcessState::ResetAll(); }
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& r : engine::AudioOutput::Null().log) out.push_back(r.kind + ":" + r.clip);
        return out;
    }
    CountingVibrator vibrator;
    GameData data;
};

using Clips = std::vector<std::string>;

TEST_F(AudioTest, SoundSwitchSilencesEffectsButNotMusic) {
    AudioManage_Rs audio(data);
    AudioManager* maze = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio.PlayBGM("bgmGame");
    // Each class has its own switch, so both must be turned off to silence both.
    data.SoundEnabled = false;
    maze->isSound = false;
    audio.PlayEffect("win");
    maze->slideMusic();
    maze->WinMusic();
    EXPECT_EQ(Played(), (Clips{"music:Audio/bgmGame"}));
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_FLOAT_EQ(audio.volume(), AudioManage_Rs::kMusicVolume);
}

TEST_F(AudioTest, MazeSoundsUseTheirClipsAndTheWinJingleBecomesTheMainClip) {
    AudioManager* maze = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    maze->slideMusic();
    maze->CollisionMusic();
    maze->luodiMusic();
    maze->LiHua();
    maze->WinMusic();
    maze->ClickButton();
    EXPECT_EQ(Played(), (Clips{"effect:Music/slide1", "effect:Music/wall", "effect:Music/luodi", "effect:Music/lihua",
                               "effect:Music/win", "effect:Music/bottom"}));
    // Read after ClickButton, so the button's clip is expected here instead of the win clip.
    EXPECT_EQ(maze->mainClip(), "Music/bottom");
}

TEST_F(AudioTest, MusicSwitchedOnStartsOnlyAClipThatWasSet) {
    AudioManage_Rs audio(data);
    audio.SwitchBgm();  // off, nothing ever played
    audio.SwitchBgm();  // on, but no clip yet
    EXPECT_TRUE(Played().empty());
    audio.SwitchBgm();  // off
    audio.PlayBGM("bgmGame");
    EXPECT_TRUE(Played().empty()) << "with music off the clip is only set";
    audio.SwitchBgm();
    EXPECT_EQ(Played(), (Clips{"music:Audio/bgmGame"}));
    audio.SwitchBgm();
    // A stop is logged without a clip, hence nothing after the colon.
    EXPECT_EQ(Played().back(), "stopMusic:");
}

TEST_F(AudioTest, MissingMusicIsLoggedAndLeavesThePreviousMusicStopped) {
    AudioManage_Rs audio(data);
    audio.PlayBGM("bgmGame");
    engine::LogCapture log;
    audio.PlayBGM("nothing_here");
    EXPECT_TRUE(log.Contains("未找到音频nothing_here"));
    EXPECT_FALSE(audio.isPlaying());
    // The failed request still stops bgmGame, which adds the second entry.
    EXPECT_EQ(Played(), (Clips{"music:Audio/bgmGame", "stopMusic:"}));
    audio.PlayEffect("nothing_here");  // a missing effect is skipped quietly
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(AudioTest, SwitchingVibrationOnPulsesOnceAndOffStaysStill) {
    AudioManage_Rs audio(data);
    audio.SwitchTap();  // off
    EXPECT_TRUE(vibrator.pulses.empty());
    audio.TapMIDIUM();
    EXPECT_TRUE(vibrator.pulses.empty());
    audio.SwitchTap();  // on
    // The single 30 comes from switching on; the tap made while off added nothing.
    EXPECT_EQ(vibrator.pulses, (std::vector<int64_t>{30}));
}

}  // namespace
