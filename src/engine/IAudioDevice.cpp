/*
 * Holds the non-owning pointer to the installed audio device and falls back to a recorder built on
 * first use, so Get needs no null check.
 */
#include "engine/IAudioDevice.h"

#include "engine/ProcessState.h"

namespace engine {
namespace {
IAudioDevice* gDevice = nullptr;
}

void AudioOutput::Set(IAudioDevice* device) {
    gDevice = device;
}
IAudioDevice& AudioOutput::Get() {
    return gDevice != nullptr ? *gDevice : Null();
}
NullAudioDevice& AudioOutput::Null() {
    static NullAudioDevice device;
    return device;
}

}  // namespace engine

REGISTER_PROCESS_STATE("AudioOutput", engine::ResetStage::Services, [] {
    engine::AudioOutput::Set(nullptr);
    engine::AudioOutput::Null().log.clear();
    // Recording restarts even if it was switched off.
    engine::AudioOutput::Null().isRecording = true;
});
