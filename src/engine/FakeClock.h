#pragma once
// A clock that moves only when told: tests and headless runs set it from ISO text and advance it by the frame
// step. Its zone is UTC, so local time and Unix time are the same line.

#include "engine/IClock.h"

#include <cstdint>
#include <string_view>

namespace engine {

class FakeClock final : public IClock {
public:
    FakeClock() = default;  // starts at 2026-01-01 00:00:00
    explicit FakeClock(const LocalDateTime& start);

    [[nodiscard]] LocalDateTime NowLocal() const override;
    [[nodiscard]] int64_t NowUnixMs() const override;

    // control
    void Set(const LocalDateTime& now);
    bool SetIso(std::string_view iso);  // false (clock unchanged, logged) on malformed text
    void Advance(double seconds);       // may be negative; kept to the microsecond

private:
    int64_t nowMicros_ = 1767225600LL * 1000000LL;  // microseconds since 1970-01-01 00:00 (2026-01-01)
};

}  // namespace engine
