/*
 * Puts the shared frame-time fields back to the values they are declared with.
 */
#include "engine/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0;
    unscaledTime = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    fixedStep = 1.0f / 60.0f;
}

}  // namespace engine
