/*
 * Forwards vibration requests to one process-wide vibrator pointer, and drops them while none is
 * installed.
 */
#include "engine/Vibration.h"

#include "engine/ProcessState.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<IVibrator*> currentVibrator{nullptr};
}  // namespace

void Vibration::Set(IVibrator* vibrator) {
    currentVibrator.store(vibrator);
}
IVibrator* Vibration::Get() {
    return currentVibrator.load();
}

void Vibration::Vibrate(int64_t milliseconds) {
    // The pointer is loaded once, so the null test and the call use the same vibrator even if Set
    // runs in between.
    if (IVibrator* v = Get()) v->Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (IVibrator* v = Get()) v->Vibrate(pattern, repeat);
}

void Vibration::Cancel() {
    if (IVibrator* v = Get()) v->Cancel();
}

}  // namespace engine

REGISTER_PROCESS_STATE("Vibration", engine::ResetStage::Services, [] { engine::Vibration::Set(nullptr); });
