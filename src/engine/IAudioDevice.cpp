#include "engine/IAudioDevice.h"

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
