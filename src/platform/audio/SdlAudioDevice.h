#pragma once
// Sound through SDL_mixer: one looping music channel and 8 effect channels. Clips load on first use from
// Resources "<clip>.ogg" or ".wav" and stay cached. No device: silent, logged once; a missing clip: logged once.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/IAudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlAudioDevice final : public engine::IAudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;  // owns the mixer
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    void PlayMusic(std::string_view clip, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(std::string_view clip, float volume) override;
    void StopAllEffects() override;
    void SetPaused(bool paused) override;

private:
    [[nodiscard]] std::string FindFile(std::string_view clip) const;
    void WarnOnce(std::string_view clip, std::string_view why);

    bool ok_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    Mix_Music* music_ = nullptr;
    std::string musicClip_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
