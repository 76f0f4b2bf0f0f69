/*
 * Plays music and effects through SDL_mixer. The constructor opens the device and sets ok_, and
 * the playback methods do nothing without it. Clip names resolve to files through FindFile;
 * effects are cached by name, while one music track is held at a time.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace platform {

SdlAudioDevice::SdlAudioDevice() {
    // The mixer is opened only if the audio subsystem started, as || stops at the first failure.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Debug::LogWarning(std::string("AUDIO: no sound device (") + SDL_GetError() + "), playing silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(8);
    ok_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!ok_) return;
    // Playback stops first, then the clips are freed, and the mixer closes last, since freeing
    // needs it open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    if (music_ != nullptr) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::FindFile(std::string_view clip) const {
    namespace fs = std::filesystem;
    // With both files present, the .ogg wins.
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path p = fs::path(engine::Application::resourcesPath) / std::string(clip);
        p += ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

void SdlAudioDevice::WarnOnce(std::string_view clip, std::string_view why) {
    // Keyed by clip alone, so a second reason for the same clip is not logged.
    if (warned_.insert(std::string(clip)).second)
        engine::Debug::LogWarning("AUDIO: clip '" + std::string(clip) + "' " + std::string(why) + ", not played");
}

void SdlAudioDevice::PlayMusic(std::string_view clip, float volume) {
    if (!ok_) return;
    // Set before the early return, so asking for the playing clip again changes its volume without
    // restarting it.
    SetMusicVolume(volume);
    if (clip == musicClip_ && Mix_PlayingMusic() != 0) return;
    const std::string file = FindFile(clip);
    if (file.empty()) return WarnOnce(clip, "not found");
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(file.c_str());
    musicClip_ = std::string(clip);
    if (music_ == nullptr) return WarnOnce(clip, std::string("unreadable: ") + Mix_GetError());
    // -1 loops without end.
    Mix_PlayMusic(music_, -1);
}

void SdlAudioDevice::StopMusic() {
    if (ok_) Mix_HaltMusic();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (ok_) Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::PlayEffect(std::string_view clip, float volume) {
    if (!ok_) return;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        const std::string file = FindFile(clip);
        Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
        if (c == nullptr) WarnOnce(clip, file.empty() ? "not found" : "unreadable");
        // A failed load is cached as null, so the disk is not searched on each later call.
        it = chunks_.emplace(std::string(clip), c).first;
    }
    if (it->second == nullptr) return;
    // 0.5 becomes 64 of 128. The volume belongs to the chunk, so copies of it already sounding
    // change too.
    Mix_VolumeChunk(it->second, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // -1 picks a free channel; with all 8 busy the effect is dropped.
    Mix_PlayChannel(-1, it->second, 0);
}

void SdlAudioDevice::StopAllEffects() {
    if (ok_) Mix_HaltChannel(-1);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (!ok_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace platform
