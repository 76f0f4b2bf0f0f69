#pragma once
// The screen (window or headless frame buffer) the game draws to. Written by the platform at start and on
// resize; read by the canvas scaler and the screen-fitting behaviours.
//   width, height   pixels
//   dpi             dots per inch (= 320 headless)
//   safeArea        pixel rectangle free of notches; the whole screen unless the platform says otherwise

#include "engine/Math.h"
#include "engine/ProcessState.h"

namespace engine {

class Screen {
public:
    static inline int width = 1080;                             // pixels
    static inline int height = 1920;                            // pixels
    static inline float dpi = 320.0f;                           // dots per inch
    static inline Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};  // pixels, origin bottom-left

    static void SetResolution(int w, int h);  // also resets safeArea to the whole screen
    static void Reset();                      // 1080 x 1920 at 320 dpi, the start state (tests)
    [[nodiscard]] static Vec2 Size() { return {static_cast<float>(width), static_cast<float>(height)}; }
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kScreenRegistered =
    ProcessState::Register("Screen", ResetStage::Settings, &Screen::Reset);

}  // namespace engine
