/*
 * Stores the pixel size; set a custom safeArea afterwards, because SetResolution overwrites it.
 */
#include "engine/Screen.h"

namespace engine {

void Screen::SetResolution(int w, int h) {
    width = w;
    height = h;
    safeArea = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
}

void Screen::Reset() {
    SetResolution(1080, 1920);
    dpi = 320.0f;
}

}  // namespace engine
