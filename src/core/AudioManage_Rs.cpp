/*
 * Plays effects and one music track through the shared audio output, subject to the player's
 * switches in GameData. clip_ remembers the chosen track apart from playing_, which says whether
 * it was started, so music can be switched off and on again without a new PlayBGM.
 */
#include "core/AudioManage_Rs.h"

#include "core/GameData.h"
#include "core/Vibration.h"
#include "engine/Debug.h"
#include "engine/IAudioDevice.h"
#include "engine/Resources.h"

AudioManage_Rs::AudioManage_Rs(GameData& data) : data_(data) {}

bool AudioManage_Rs::ClipExists(std::string_view path) {
    const std::string base(path);
    return engine::Resources::Exists(base + ".ogg") || engine::Resources::Exists(base + ".wav");
}

void AudioManage_Rs::PlayEffect(const std::string& name) {
    if (!data_.SoundEnabled) return;
    // A missing clip is cached as an empty path, so it too costs the file check only once. With
    // sound off nothing is looked up, and the check waits for the first audible play.
    auto it = effectPaths_.find(name);
    if (it == effectPaths_.end()) {
        std::string path = "Audio/" + name;
        if (!ClipExists(path)) path.clear();
        it = effectPaths_.emplace(name, std::move(path)).first;
    }
    if (it->second.empty()) return;
    engine::AudioOutput::Get().PlayEffect(it->second, volume_);
}

void AudioManage_Rs::PlayBGM(const std::string& name) {
    if (playing_) StopMusic();
    const std::string path = "Audio/" + name;
    if (!ClipExists(path)) {
        engine::Debug::LogError("未找到音频" + name);
        return;
    }
    // Set even when music is off or held back, so that SwitchBgm has a track to start later.
    clip_ = path;
    if (data_.MusicEnabled && !isPause) {
        volume_ = kMusicVolume;
        StartMusic();
    }
}

void AudioManage_Rs::SwitchBgm() {
    data_.MusicEnabled = !data_.MusicEnabled;
    if (data_.MusicEnabled) {
        StartMusic();
    } else if (playing_) {
        StopMusic();
    }
}

void AudioManage_Rs::SwitchEffect() {
    data_.SoundEnabled = !data_.SoundEnabled;
}

void AudioManage_Rs::SwitchTap() {
    // The flip comes before the pulse, so switching vibration on is felt at once and switching it
    // off stays still.
    data_.TapEnabled = !data_.TapEnabled;
    TapMIDIUM();
}

void AudioManage_Rs::TapMIDIUM() {
    if (data_.TapEnabled) GF::Vibration::Vibrate(kTapMilliseconds);
}

void AudioManage_Rs::StartMusic() {
    // A source without a clip stays silent, as switching music on before any PlayBGM must.
    if (clip_.empty()) return;
    engine::AudioOutput::Get().PlayMusic(clip_, volume_);
    playing_ = true;
}

void AudioManage_Rs::StopMusic() {
    engine::AudioOutput::Get().StopMusic();
    playing_ = false;
}
