/*
 * Draws pseudo-random numbers from one process-wide 64-bit state behind a mutex. NextUInt locks,
 * seeds on first use and advances the state by one step; Value and both Range overloads build on
 * it and take no lock themselves. InitState and SetState replace the state, so putting back a
 * value from GetState replays the draws that followed it.
 */
#include "engine/Random.h"

#include "engine/ProcessState.h"

#include <mutex>

namespace engine {
namespace {

// PCG32 (XSH RR), with a fixed stream, so one 64-bit word is the whole state.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

struct Source {
    std::mutex mutex;
    uint64_t state = 0;
};

Source& TheSource() {
    static Source source;
    return source;
}

uint32_t Step(uint64_t& state) {
    const uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot. With rot 0 the left shift would be by 32, which is undefined for a
    // 32-bit value; the mask turns it into 0 and the value comes out unrotated.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Stepping from 0 leaves kIncrement, the seed is added to that, and the second step spreads it
// over the high bits the output is taken from.
uint64_t Seeded(uint32_t seed) {
    uint64_t state = 0;
    Step(state);
    state += seed;
    Step(state);
    return state;
}

bool initialised = false;

// The caller must hold s.mutex, which also guards `initialised`.
void EnsureSeeded(Source& s) {
    if (initialised) return;
    s.state = Seeded(0);
    initialised = true;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Source& s = TheSource();
    std::lock_guard lock(s.mutex);
    s.state = Seeded(seed);
    initialised = true;
}

uint32_t Random::NextUInt() {
    Source& s = TheSource();
    std::lock_guard lock(s.mutex);
    EnsureSeeded(s);
    return Step(s.state);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive >= maxExclusive) return minInclusive;
    // Widened to 64 bits because the difference can overflow int: INT_MIN to INT_MAX gives
    // 4294967295, which still fits the unsigned span.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: drop draws from the short last bucket.
    const uint32_t limit = static_cast<uint32_t>(-span) % span;  // 2^32 mod span
    // For a span of 6 the limit is 4, so draws 0 to 3 are thrown away and the 4294967292 left
    // divide evenly by 6. One call may therefore advance the state more than once.
    uint32_t r = NextUInt();
    while (r < limit) r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + (r % span));
}

float Random::Value() {
    // Divided by 2^32 - 1 so both 0 and 1 can come out.
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = static_cast<double>(NextUInt()) / 4294967295.0;
    const double r = static_cast<double>(minInclusive) + (static_cast<double>(maxInclusive) - minInclusive) * t;
    const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    const auto f = static_cast<float>(r);
    // Keeps rounding from carrying the result past either bound; lo and hi are sorted because the
    // bounds may come in either order.
    return f < lo ? lo : (f > hi ? hi : f);
}

uint64_t Random::GetState() {
    Source& s = TheSource();
    std::lock_guard lock(s.mutex);
    EnsureSeeded(s);
    return s.state;
}

void Random::SetState(uint64_t state) {
    Source& s = TheSource();
    std::lock_guard lock(s.mutex);
    s.state = state;
    initialised = true;
}

}  // namespace engine

// Seed 0 is the sequence a fresh process draws.
REGISTER_PROCESS_STATE("Random", engine::ResetStage::Settings, [] { engine::Random::InitState(0); });
