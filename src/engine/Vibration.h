#pragma once
// Static access to the installed vibrator. With none installed every call does nothing.

#include "engine/IVibrator.h"

#include <cstdint>
#include <vector>

namespace engine {

class Vibration {
public:
    static void Set(IVibrator* vibrator);   // not owned; nullptr uninstalls
    [[nodiscard]] static IVibrator* Get();  // nullptr when none is installed
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
};

}  // namespace engine
