/*
 * Holds the process-wide clock pointer; readings resolve it through Get, which falls back to a
 * shared system clock while the pointer is null.
 */
#include "engine/Clock.h"

#include "engine/ProcessState.h"

#include <atomic>

namespace engine {
namespace {

const SystemClock& System() {
    // Built on first use, so a call during static initialisation still finds it constructed.
    static const SystemClock clock;
    return clock;
}

std::atomic<IClock*> current{nullptr};

}  // namespace

void Clock::Set(IClock* clock) {
    current.store(clock);
}

const IClock& Clock::Get() {
    const IClock* clock = current.load();
    return clock != nullptr ? *clock : System();
}

LocalDateTime Clock::NowLocal() {
    return Get().NowLocal();
}
double Clock::NowOADate() {
    return ToOADate(NowLocal());
}
int64_t Clock::NowUnixMs() {
    return Get().NowUnixMs();
}

}  // namespace engine

REGISTER_PROCESS_STATE("Clock", engine::ResetStage::Services, [] { engine::Clock::Set(nullptr); });
