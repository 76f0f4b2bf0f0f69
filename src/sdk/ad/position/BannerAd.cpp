/*
 * Tracks the wanted banner state so that repeated requests do not reach the native side. Showing
 * passes the filters and loads on the first success; hiding skips the filters.
 */
#include "sdk/ad/position/BannerAd.h"

#include "engine/Debug.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/TestMgr.h"
#include "sdk/utils/AdEvent.h"

#include <fmt/format.h>

namespace sdk::ad::position {

void BannerAd::LoadAd() {
    bridge::Mgr::Instance().LoadAd(PositionId);
}

void BannerAd::SetVisible(bool visible, utils::AdEvent* event) {
    bridge::Mgr& mgr = bridge::Mgr::Instance();
    if (visible == _hasVisible) {
        if (bridge::TestMgr::Instance().NeedLog())
            engine::Debug::Log(fmt::format("SdkMgr:{}visible:{},hasVisible:{}", Tag(), visible ? "True" : "False",
                                           _hasVisible ? "True" : "False"));
        return;
    }
    if (!visible) {
        mgr.SetBannerVisible(false);
        _hasVisible = false;
        return;
    }
    // A refusal leaves the banner marked hidden, so the next request to show asks the filters
    // again.
    if (!CheckFilter4Show()) return;
    _hasVisible = true;
    utils::AdEvent local;
    utils::AdEvent* named = NamedEvent(event, local);
    // LoadAd does not set this flag, so the first show still goes through Load2ShowBanner even
    // after a preload.
    if (!_hasLoading) {
        mgr.Load2ShowBanner(PositionId, named);
        _hasLoading = true;
    }
    mgr.SetBannerVisible(true);
}

}  // namespace sdk::ad::position
