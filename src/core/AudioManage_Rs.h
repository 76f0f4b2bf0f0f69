#pragma once
// Background music and the reward panels' sound effects (clips under "Audio/"), plus the vibration pulse. Effects
// are one-shots over the music's source, so they follow its volume (1, then 0.8 once music has started).
// Honours the player's SoundEnabled, MusicEnabled and TapEnabled switches. One instance, owned by App_Rs.

#include <functional>
#include <map>
#include <string>
#include <string_view>

class GameData;

class AudioManage_Rs {
public:
    explicit AudioManage_Rs(GameData& data);

    void PlayEffect(const std::string& name);  // "Audio/" + name once, when sound is on; a missing clip is skipped
    void PlayBGM(const std::string& name);     // sets the music clip; starts it looping at 0.8 when music is on
    void SwitchBgm();                          // flips MusicEnabled and starts or stops the set clip
    void SwitchEffect();                       // flips SoundEnabled
    void SwitchTap();                          // flips TapEnabled, then TapMIDIUM
    void TapMIDIUM();                          // 30 ms vibration when TapEnabled

    bool isPause = false;  // music held back; nothing sets it

    // source state (dumps, tests)
    [[nodiscard]] const std::string& clip() const { return clip_; }  // "Audio/…" or ""
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] float volume() const { return volume_; }

    // whether "Resources/<path>" exists as .ogg or .wav
    [[nodiscard]] static bool ClipExists(std::string_view path);

    static constexpr float kMusicVolume = 0.8f;
    static constexpr int kTapMilliseconds = 30;

private:
    void StartMusic();
    void StopMusic();

    GameData& data_;
    // effect name -> "Audio/<name>", or "" when no clip exists; the packaged clips never change while the
    // game runs, so each effect is looked up on disk once and later plays build no path and make no file check
    std::map<std::string, std::string, std::less<>> effectPaths_;
    std::string clip_;
    bool playing_ = false;
    float volume_ = 1.0f;
};
