/*
 * Compares the time since the last stored show with a threshold in seconds. OnShow writes the
 * timestamp that Filter later reads back through LastShow; a check by itself never moves it.
 */
#include "sdk/ad/filter/AdFilterTime.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "sdk/utils/SdkTime.h"

#include <charconv>

#include <fmt/format.h>

namespace sdk::ad::filter {

std::int64_t AdFilterTime::LastShow() const {
    const std::string text = engine::PlayerPrefs::GetString(GetRecordKey(), "0");
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: without the end test, "12ab" would be taken as 12. Empty
    // text fails as well and gives 0.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Debug::LogWarning(
            fmt::format("ADS: '{}' holds '{}', not a time; counted as never shown", GetRecordKey(), text));
        return 0;
    }
    return value;
}

bool AdFilterTime::Filter(const position::AdPosition& position) {
    RefreshThreshold();
    if (threshold_ <= 0) {
        DebugLine(position, "---AdFilterTime:YES---target:0");
        return true;
    }
    // Whole milliseconds in 64 bits: a float cannot tell two moments a few seconds apart in this century.
    const std::int64_t now = utils::SdkTime::NowUtcMillis();
    // The distance is taken without sign, so a clock set back does not give a negative gap that
    // holds the advert until the old time is reached again.
    const std::int64_t gap = now >= LastShow() ? now - LastShow() : LastShow() - now;
    // Widened before multiplying, since the product would overflow an int above 2147483 seconds. A
    // threshold of 30 needs 30000 ms: 29999 is refused, 30000 passes.
    const bool pass = static_cast<std::int64_t>(threshold_) * 1000 <= gap;
    DebugLine(position, fmt::format("---AdFilterTime:{}---hasTime:{}'s---target：{}", pass ? "YES" : "NO", gap / 1000,
                                    threshold_));
    return pass;
}

void AdFilterTime::OnShow(const position::AdPosition& position) {
    DebugLine(position, "AdFilterTime:,OnShow()");
    engine::PlayerPrefs::SetString(GetRecordKey(), fmt::format("{}", utils::SdkTime::NowUtcMillis()));
    engine::PlayerPrefs::Save();
}

void AdFilterTime::Reset() {
    if (!resetEveryDay_) return;
    engine::PlayerPrefs::SetString(GetRecordKey(), "0");
    engine::PlayerPrefs::Save();
}

}  // namespace sdk::ad::filter
