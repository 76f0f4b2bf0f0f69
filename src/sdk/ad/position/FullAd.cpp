/*
 * Preloads and shows an interstitial through the bridge. PreShow consults only the VIP filters,
 * while CheckShow runs the whole chain.
 */
#include "sdk/ad/position/FullAd.h"

#include "sdk/ad/filter/AdFilterVip.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/utils/AdEvent.h"

namespace sdk::ad::position {

bool FullAd::PreShow() {
    // Asking the counting filters here would use up an opportunity for a mere preload.
    for (const auto& filter : adFilters_)
        if (dynamic_cast<filter::AdFilterVip*>(filter.get()) != nullptr && !filter->Filter(*this)) return false;
    LoadAd();
    return true;
}

void FullAd::LoadAd() {
    bridge::Mgr::Instance().LoadAd(PositionId);
}

bool FullAd::CheckShow(bridge::interf::Action closeAction, utils::AdEvent* event) {
    if (!CheckFilter4Show()) return false;
    utils::AdEvent local;
    utils::AdEvent* named = NamedEvent(event, local);
    // A false answer returns before OnFilterShow, so no show is counted and no waiting period
    // starts.
    if (!bridge::Mgr::Instance().Load2ShowAd(PositionId, named, std::move(closeAction))) return false;
    OnFilterShow();
    return true;
}

int FullAd::GetFullAdTimes() {
    return bridge::Mgr::Instance().GetInt("FullAdTimes");
}

}  // namespace sdk::ad::position
