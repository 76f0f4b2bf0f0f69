#pragma once
// One seedable random source (PCG32) shared by the game. The same seed gives the same sequence on every
// platform and compiler: no std distributions, whose output is implementation-defined.
//   InitState          reseed; the default state is seed 0
//   Range(int, int)    a <= r < b; returns a when a >= b
//   Range(float, float)  a <= r <= b (either order)
//   Value              0..1, both ends included

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    [[nodiscard]] static float Value();        // 0..1 inclusive
    [[nodiscard]] static uint32_t NextUInt();  // raw 32 bits

    // state (tests and dumps)
    [[nodiscard]] static uint64_t GetState();
    static void SetState(uint64_t state);
};

}  // namespace engine
