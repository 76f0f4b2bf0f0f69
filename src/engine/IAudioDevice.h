#pragma once
// Sound output: one looping music channel and several effect channels. The platform implements it with
// SDL_mixer; NullAudioDevice records what was asked (tests, headless).
//   PlayMusic / StopMusic    one music clip at a time, looping
//   PlayEffect               fire-and-forget on a free effect channel
//   clip names are Resources paths without extension, e.g. "Music/wall"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual void PlayMusic(std::string_view clip, float volume) = 0;  // volume 0..1
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlayEffect(std::string_view clip, float volume) = 0;
    virtual void StopAllEffects() = 0;
    virtual void SetPaused(bool paused) = 0;  // the app went to the background
};

// Records every request; used headless and by tests that check what would have sounded.
class NullAudioDevice final : public IAudioDevice {
public:
    struct Request {
        std::string kind;  // "music", "effect", "stopMusic", "stopEffects"
        std::string clip;
        float volume = 1.0f;
    };
    void PlayMusic(std::string_view clip, float volume) override {
        if (isRecording) log.push_back({"music", std::string(clip), volume});
    }
    void StopMusic() override {
        if (isRecording) log.push_back({"stopMusic", {}, 0.0f});
    }
    void SetMusicVolume(float) override {}
    void PlayEffect(std::string_view clip, float volume) override {
        if (isRecording) log.push_back({"effect", std::string(clip), volume});
    }
    void StopAllEffects() override {
        if (isRecording) log.push_back({"stopEffects", {}, 0.0f});
    }
    void SetPaused(bool) override {}
    std::vector<Request> log;
    // = true; false: requests are dropped. A running game has no reader of the log, which would otherwise grow
    // by an allocation a sound for as long as the game runs.
    bool isRecording = true;
};

// The device the game's audio front end plays through; NullAudioDevice until the platform installs one.
class AudioOutput {
public:
    static void Set(IAudioDevice* device);  // not owned; nullptr restores the null device
    [[nodiscard]] static IAudioDevice& Get();
    [[nodiscard]] static NullAudioDevice& Null();  // the built-in recorder
};

}  // namespace engine
