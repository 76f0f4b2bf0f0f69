#include "engine/FakeClock.h"

#include "engine/Debug.h"

#include <cmath>

namespace engine {

FakeClock::FakeClock(const LocalDateTime& start) {
    Set(start);
}

LocalDateTime FakeClock::NowLocal() const {
    // Local time and Unix time are one line here (the fake zone is UTC).
    return FromLocalEpochMs(NowUnixMs());
}

int64_t FakeClock::NowUnixMs() const {
    // Floored, so a moment never reads as later than it is.
    return nowMicros_ >= 0 ? nowMicros_ / 1000 : -((-nowMicros_ + 999) / 1000);
}

void FakeClock::Set(const LocalDateTime& now) {
    nowMicros_ = ToLocalEpochMs(now) * 1000;
}

bool FakeClock::SetIso(std::string_view iso) {
    const std::optional<LocalDateTime> t = ParseIso(iso);
    if (!t) {
        Debug::LogWarning("CLOCK: '" + std::string(iso) + "' is not a time like 2026-12-23T09:00:00, clock unchanged");
        return false;
    }
    Set(*t);
    return true;
}

void FakeClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    nowMicros_ += static_cast<int64_t>(std::llround(seconds * 1e6));
}

}  // namespace engine
