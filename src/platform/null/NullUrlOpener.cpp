#include "platform/null/NullUrlOpener.h"

#include "engine/Debug.h"

#include <fmt/format.h>

namespace engine {

bool NullUrlOpener::Open(std::string_view url) {
    if (!HasAllowedScheme(url)) {
        Debug::LogWarning(fmt::format("URL: refused to open '{}' (only http, https, mailto and market), ignored", url));
        return false;
    }
    Debug::Log(fmt::format("URL: open {}", url));
    std::lock_guard lock(lock_);
    opened_.emplace_back(url);
    return true;
}

std::vector<std::string> NullUrlOpener::Opened() const {
    std::lock_guard lock(lock_);
    return opened_;
}

void NullUrlOpener::Clear() {
    std::lock_guard lock(lock_);
    opened_.clear();
}

}  // namespace engine
