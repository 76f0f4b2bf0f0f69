/*
 * Reads the system clock in Unix milliseconds and breaks such a reading down into local calendar
 * fields.
 */
#include "engine/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

LocalDateTime SystemClock::NowLocal() const {
    const int64_t ms = NowUnixMs();
    const auto seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1,           local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec,         static_cast<int>(ms % 1000)};
}

int64_t SystemClock::NowUnixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
