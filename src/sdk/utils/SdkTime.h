#pragma once
// Current UTC time for the SDK layer (network-time answers of the mocks, advert time gaps): the engine clock
// unless a test installs its own source.

#include <cstdint>
#include <functional>

namespace sdk::utils {

class SdkTime {
public:
    [[nodiscard]] static std::int64_t NowUtcMillis();  // milliseconds since 1970-01-01 00:00 UTC

    static void SetSource(std::function<std::int64_t()> source);  // empty: back to the engine clock
};

}  // namespace sdk::utils
