/*
 * Spaces out shows by counting refused checks in the preference store. Filter raises the stored
 * count on each refusal, and OnShow sets it back to 0, which starts the next waiting period.
 */
#include "sdk/ad/filter/AdFilterCount.h"

#include "engine/PlayerPrefs.h"

#include <fmt/format.h>

namespace sdk::ad::filter {

bool AdFilterCount::Filter(const position::AdPosition& position) {
    RefreshThreshold();
    if (threshold_ <= 0) {
        DebugLine(position, "---AdFilterCount:YES---target:0");
        return true;
    }
    const int count = engine::PlayerPrefs::GetInt(GetRecordKey(), -1);
    if (count == -1) {
        DebugLine(position, fmt::format("---AdFilterCount:YES(Never)---target:{}", threshold_));
        return true;
    }
    // With a threshold of 2, the checks after a show read 0 and 1 and are refused, then read 2 and
    // pass. Passing leaves the count alone, so later checks also pass until OnShow is called.
    if (count >= threshold_) {
        DebugLine(position, fmt::format("---AdFilterCount:YES---hasCount:{}---target:{}", count, threshold_));
        return true;
    }
    engine::PlayerPrefs::SetInt(GetRecordKey(), count + 1);
    engine::PlayerPrefs::Save();
    DebugLine(position, fmt::format("---AdFilterCount:NO---hasCount:{}---target:{}", count, threshold_));
    return false;
}

void AdFilterCount::OnShow(const position::AdPosition& position) {
    DebugLine(position, "AdFilterCount:OnShow()");
    engine::PlayerPrefs::SetInt(GetRecordKey(), 0);
    engine::PlayerPrefs::Save();
}

void AdFilterCount::Reset() {
    if (!resetEveryDay_) return;
    engine::PlayerPrefs::SetInt(GetRecordKey(), -1);
    engine::PlayerPrefs::Save();
}

}  // namespace sdk::ad::filter
