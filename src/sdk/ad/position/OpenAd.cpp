/*
 * Splits the opening advert into a decision and a show. PreShow asks the filters once and keeps
 * the answer; CheckShow relies on it, so the filters do not count the same start twice.
 */
#include "sdk/ad/position/OpenAd.h"

#include "sdk/bridge/Mgr.h"
#include "sdk/utils/AdEvent.h"

namespace sdk::ad::position {

void OpenAd::PreShow() {
    _hasLoadOpen = CheckFilter4Show();
    if (_hasLoadOpen) LoadAd();
}

void OpenAd::LoadAd() {
    bridge::Mgr::Instance().LoadAd(PositionId);
}

bool OpenAd::CheckShow(bridge::interf::Action closeAction, utils::AdEvent* event) {
    if (!_hasLoadOpen) return false;
    utils::AdEvent local;
    utils::AdEvent* named = NamedEvent(event, local);
    if (!bridge::Mgr::Instance().Load2ShowAd(PositionId, named, std::move(closeAction))) return false;
    OnFilterShow();
    return true;
}

}  // namespace sdk::ad::position
