#pragma once
// The source of wall-clock time. Game code reads time only through Clock (engine/Clock.h) so tests can move it.

#include "engine/LocalDateTime.h"

#include <cstdint>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    [[nodiscard]] virtual LocalDateTime NowLocal() const = 0;  // local wall-clock time
    [[nodiscard]] virtual int64_t NowUnixMs() const = 0;       // milliseconds since 1970-01-01 00:00 UTC
};

}  // namespace engine
