#pragma once
// Vibrator for desktop and headless runs: writes one log line per call so scripts and tests can see the buzz.

#include "engine/IVibrator.h"

namespace platform {

class NullVibrator final : public engine::IVibrator {
public:
    void Vibrate(int64_t milliseconds) override;  // logs "VIBRATE: <ms> ms"
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;
};

}  // namespace platform
