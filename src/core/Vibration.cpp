/*
 * Hands each vibration call unchanged to the engine's vibrator, keeping no state of its own
 * between calls.
 */
#include "core/Vibration.h"

#include "engine/Vibration.h"

namespace GF {

void Vibration::Vibrate(int64_t milliseconds) {
    engine::Vibration::Vibrate(milliseconds);
}
void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    engine::Vibration::Vibrate(pattern, repeat);
}
void Vibration::Cancel() {
    engine::Vibration::Cancel();
}

}  // namespace GF
