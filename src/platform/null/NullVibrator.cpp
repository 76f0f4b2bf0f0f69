#include "platform/null/NullVibrator.h"

#include "engine/Debug.h"

#include <fmt/format.h>

namespace platform {

void NullVibrator::Vibrate(int64_t milliseconds) {
    engine::Debug::Log(fmt::format("VIBRATE: {} ms", milliseconds));
}

void NullVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    engine::Debug::Log(fmt::format("VIBRATE: pattern [{}] repeat {}", fmt::join(pattern, ", "), repeat));
}

void NullVibrator::Cancel() {
    engine::Debug::Log("VIBRATE: cancel");
}

}  // namespace platform
