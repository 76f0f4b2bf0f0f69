#pragma once
// Static access to the current wall clock. The app installs a FakeClock in headless runs; everything else sees
// the SystemClock. Includes the clock types so one include serves callers.
//   Set / Get        install a clock (not owned; nullptr restores the system clock) / the current one
//   NowLocal / NowOADate / NowUnixMs   shortcuts through Get()

#include "engine/FakeClock.h"
#include "engine/IClock.h"
#include "engine/LocalDateTime.h"
#include "engine/SystemClock.h"

#include <cstdint>

namespace engine {

class Clock {
public:
    static void Set(IClock* clock);  // caller keeps it alive until Set(nullptr)
    [[nodiscard]] static const IClock& Get();
    [[nodiscard]] static LocalDateTime NowLocal();
    [[nodiscard]] static double NowOADate();  // NowLocal() as an OLE Automation date
    [[nodiscard]] static int64_t NowUnixMs();
};

}  // namespace engine
