#pragma once
// Frame time as the game reads it. Written only by World::Tick.
//   deltaTime            seconds of game time this frame (scaled by timeScale)
//   unscaledDeltaTime    seconds of real frame time
//   time / unscaledTime  seconds since start
//   timeScale            = 1; 0 pauses game time (unscaled tweens and routines keep running)
//   frameCount           frames completed since start

namespace engine {

class Time {
public:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline float timeScale = 1.0f;
    static inline long long frameCount = 0;
    static inline float fixedStep = 1.0f / 60.0f;  // headless step, seconds

    static void Reset();  // back to the start state (tests)
};

}  // namespace engine
