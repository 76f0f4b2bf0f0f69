/*
 * Reports the page, loads the advert and follows its events through a listener of its own.
 * Load2ShowRewardAd registers that listener, and OnAdAdAction counts the show and unregisters it
 * at the end.
 */
#include "sdk/ad/position/RewardAd.h"

#include "sdk/bridge/Mgr.h"
#include "sdk/utils/AdEvent.h"

namespace sdk::ad::position {

void RewardAd::PreShow(utils::AdEvent* event) {
    utils::AdEvent local;
    utils::AdEvent* named = NamedEvent(event, local);
    bridge::Mgr::Instance().AdPageShow(PositionId, named);
    _hasPerShow = true;
    LoadAd();
}

void RewardAd::LoadAd() {
    bridge::Mgr::Instance().LoadRewardAd(PositionId);
}

void RewardAd::Load2ShowRewardAd(bridge::interf::Action rewardAction, bridge::interf::Action failAction,
                                 utils::AdEvent* event) {
    utils::AdEvent local;
    utils::AdEvent* named = NamedEvent(event, local);
    bridge::Mgr& mgr = bridge::Mgr::Instance();
    // A click is reported only after a PreShow, and clearing the flag keeps a second click from
    // being reported for the same page.
    if (_hasPerShow) mgr.AdPageClick(PositionId, named);
    _hasPerShow = false;
    if (!listener_) {
        // A shared_ptr must own this object; otherwise the weak pointer is empty and events are
        // ignored.
        std::weak_ptr<RewardAd> weak = weak_from_this();
        listener_ = std::make_shared<bridge::interf::AdAction>([weak](bridge::interf::AdType type) {
            if (auto self = weak.lock()) self->OnAdAdAction(type);
        });
    }
    // Registered before the show call so that events raised during it are heard.
    mgr.AddAdListener(PositionId, listener_);
    mgr.Load2ShowRewardAd(PositionId, named, std::move(rewardAction), std::move(failAction));
}

void RewardAd::OnAdAdAction(bridge::interf::AdType type) {
    using bridge::interf::AdType;
    // Removal needs the same pointer that was added, which is why listener_ is kept and reused.
    if (type == AdType::AdReward || type == AdType::AdClose || type == AdType::AdFail)
        bridge::Mgr::Instance().RemoveAdListener(PositionId, listener_);
    else if (type == AdType::AdShow)
        OnFilterShow();
}

int RewardAd::GetRewardAdTimes() {
    return bridge::Mgr::Instance().GetInt("RewardAdTimes");
}

}  // namespace sdk::ad::position
