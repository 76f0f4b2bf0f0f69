#pragma once
// The real clock: the machine's time and time zone.

#include "engine/IClock.h"

namespace engine {

class SystemClock final : public IClock {
public:
    [[nodiscard]] LocalDateTime NowLocal() const override;
    [[nodiscard]] int64_t NowUnixMs() const override;
};

}  // namespace engine
