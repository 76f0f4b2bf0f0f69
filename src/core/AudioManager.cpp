/*
 * Turns each maze event into a fixed clip played at full volume, provided isSound is on. Clips go
 * through OneShot, or through PlayMain when they also become the main clip.
 */
#include "core/AudioManager.h"

#include "core/App_Rs.h"
#include "core/GameData.h"
#include "engine/FieldVisitor.h"
#include "engine/IAudioDevice.h"

void AudioManager::Awake() {
    instance_ = this;
}

void AudioManager::Start() {
    // Without game data the field keeps the value it had.
    if (App_Rs::gameData != nullptr) isSound = App_Rs::gameData->SoundEnabled;
}

void AudioManager::OnDestroy() {
    // If another instance has run Awake since, it holds the pointer and must keep it.
    if (instance_ == this) instance_ = nullptr;
}

void AudioManager::Visit(engine::FieldVisitor& v) {
    v.Field("isSound", isSound);
}

void AudioManager::OneShot(std::string_view clip) {
    if (!isSound) return;
    engine::AudioOutput::Get().PlayEffect(clip, 1.0f);
}

void AudioManager::PlayMain(std::string_view clip) {
    if (!isSound) return;
    mainClip_ = std::string(clip);
    engine::AudioOutput::Get().PlayEffect(clip, 1.0f);
}

void AudioManager::slideMusic() {
    // Records the clip as PlayMain would; the switch is tested here as well, because OneShot's own
    // test does not cover this assignment.
    if (isSound) mainClip_ = "Music/slide1";
    OneShot("Music/slide1");
}
void AudioManager::CollisionMusic() {
    OneShot("Music/wall");
}
void AudioManager::luodiMusic() {
    OneShot("Music/luodi");
}
void AudioManager::LiHua() {
    OneShot("Music/lihua");
}
void AudioManager::WinMusic() {
    PlayMain("Music/win");
}
void AudioManager::ClickButton() {
    PlayMain("Music/bottom");
}
