/*
 * Gives the SDK layer its time from a replaceable source guarded by a mutex, with the engine clock
 * as fallback.
 */
#include "sdk/utils/SdkTime.h"

#include "engine/Clock.h"
#include "engine/ProcessState.h"

#include <mutex>

namespace sdk::utils {
namespace {

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}

std::function<std::int64_t()>& Source() {
    static std::function<std::int64_t()> source;
    return source;
}

}  // namespace

std::int64_t SdkTime::NowUtcMillis() {
    {
        std::lock_guard lock(SourceLock());
        // The source runs with the lock held, so it must not call NowUtcMillis or SetSource
        // itself: std::mutex is not recursive.
        if (Source()) return Source()();
    }
    return engine::Clock::NowUnixMs();
}

void SdkTime::SetSource(std::function<std::int64_t()> source) {
    std::lock_guard lock(SourceLock());
    Source() = std::move(source);
}

}  // namespace sdk::utils

REGISTER_PROCESS_STATE("sdk::utils::SdkTime", engine::ResetStage::Services,
                       [] { sdk::utils::SdkTime::SetSource(nullptr); });
