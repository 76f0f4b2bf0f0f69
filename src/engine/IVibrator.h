#pragma once
// The device vibrator. Backends live in src/platform (a log-only one in null/); game code reaches the current
// one through engine::Vibration.

#include <cstdint>
#include <vector>

namespace engine {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;  // off/on ms pairs; repeat -1 = once
    virtual void Cancel() = 0;
};

}  // namespace engine
