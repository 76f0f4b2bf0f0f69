/*
 * Holds what the filters share: their settings, the threshold refresh and the debug output.
 * Derived filters call RefreshThreshold at the start of Filter, so a changed A/B value applies
 * from that check on.
 */
#include "sdk/ad/filter/IAdFilter.h"

#include "engine/Debug.h"
#include "sdk/ad/position/AdPosition.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/TestMgr.h"

namespace sdk::ad::filter {

IAdFilter::IAdFilter(std::string name, std::string abGroup, std::string abKey, int defaultValue, bool resetEveryDay)
    : name_(std::move(name)),
      abGroup_(std::move(abGroup)),
      abKey_(std::move(abKey)),
      threshold_(defaultValue),
      resetEveryDay_(resetEveryDay) {}

void IAdFilter::RefreshThreshold() {
    if (abGroup_.empty() || abKey_.empty()) return;
    // The current threshold is the fallback, so when the lookup returns its default the last known
    // value stays, not the configured one.
    threshold_ = bridge::Mgr::Instance().GetAb<int>(abGroup_, abKey_, threshold_);
}

void IAdFilter::DebugLine(const position::AdPosition& position, const std::string& words) {
    if (bridge::TestMgr::Instance().NeedLog()) engine::Debug::Log("SdkMgr:" + position.Tag() + words);
}

}  // namespace sdk::ad::filter
