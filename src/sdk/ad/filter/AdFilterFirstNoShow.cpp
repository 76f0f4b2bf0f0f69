/*
 * Refuses until the stored number of checks exceeds the threshold. Filter does all the counting
 * itself, so asking it twice for one opportunity uses up two.
 */
#include "sdk/ad/filter/AdFilterFirstNoShow.h"

#include "engine/PlayerPrefs.h"

#include <fmt/format.h>

namespace sdk::ad::filter {

bool AdFilterFirstNoShow::Filter(const position::AdPosition& position) {
    RefreshThreshold();
    const int previous = engine::PlayerPrefs::GetInt(GetRecordKey(), 0);
    const int count = previous + 1;
    // Stored before the threshold is looked at, so checks made while it is 0 still count if it is
    // raised later.
    engine::PlayerPrefs::SetInt(GetRecordKey(), count);
    engine::PlayerPrefs::Save();
    if (threshold_ <= 0) {
        DebugLine(position, "---AdFilterFirstNoShow:YES---target:0");
        return true;
    }
    // With a threshold of 2, counts 1 and 2 are refused and 3 passes.
    const bool pass = count > threshold_;
    DebugLine(position, fmt::format("---AdFilterFirstNoShow:{}---hadCheckTimes:{}---target:{}", pass ? "YES" : "NO",
                                    previous, threshold_));
    return pass;
}

void AdFilterFirstNoShow::Reset() {
    if (!resetEveryDay_) return;
    engine::PlayerPrefs::SetInt(GetRecordKey(), 0);
    engine::PlayerPrefs::Save();
}

}  // namespace sdk::ad::filter
