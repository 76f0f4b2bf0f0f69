#pragma once
// Frame time as the game reads it. Written only by World::Tick.
//   deltaTime            seconds of game time this frame (scaled by timeScale)
//   unscaledDeltaTime    seconds of real frame time
//   time / unscaledTime  seconds since start
//   timeScale            = 1; 0 pauses game time (unscaled tweens and routines keep running)
//   frameCount           frames completed since start

#include "engine/ProcessState.h"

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

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kTimeRegistered = ProcessState::Register("Time", ResetStage::Settings, &Time::Reset);

}  // namespace engine
