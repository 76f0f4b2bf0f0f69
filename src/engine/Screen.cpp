#include "engine/Screen.h"

#include "engine/ProcessState.h"

namespace engine {

void Screen::SetResolution(int w, int h) {
    width = w;
    height = h;
    safeArea = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine

namespace {
[[maybe_unused]] const bool kStateRegistered =
    engine::ProcessState::Register("Screen", engine::ResetStage::Settings, [] {
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::dpi = 320.0f;
    });
}  // namespace
