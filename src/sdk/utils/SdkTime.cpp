#include "sdk/utils/SdkTime.h"

#include <chrono>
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
        if (Source()) return Source()();
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void SdkTime::SetSource(std::function<std::int64_t()> source) {
    std::lock_guard lock(SourceLock());
    Source() = std::move(source);
}

}  // namespace sdk::utils
