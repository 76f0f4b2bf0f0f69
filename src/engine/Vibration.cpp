/*
 * Forwards vibration calls to whichever vibrator is installed. The pointer is atomic, but the
 * object behind it is not owned and must outlive calls in progress.
 */
#include "engine/Vibration.h"

#include "engine/ProcessState.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<IVibrator*> current{nullptr};
}  // namespace

void Vibration::Set(IVibrator* vibrator) {
    current.store(vibrator);
}
IVibrator* Vibration::Get() {
    return current.load();
}

void Vibration::Vibrate(int64_t milliseconds) {
    // One Get per call, so the pointer checked is the pointer used even if Set runs in between.
    if (IVibrator* v = Get()) v->Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (IVibrator* v = Get()) v->Vibrate(pattern, repeat);
}

void Vibration::Cancel() {
    if (IVibrator* v = Get()) v->Cancel();
}

}  // namespace engine

namespace {
[[maybe_unused]] const bool kStateRegistered =
    engine::ProcessState::Register("Vibration", engine::ResetStage::Services, [] { engine::Vibration::Set(nullptr); });
}  // namespace
