#pragma once
// A rewarded position: never filtered. Its own ad listener records a show on AdShow and leaves again when
// the advert ends (reward, close or failure).

#include "sdk/ad/position/AdPosition.h"
#include "sdk/bridge/interf/IBridge.h"

#include <memory>

namespace sdk::ad::position {

class RewardAd final : public AdPosition, public std::enable_shared_from_this<RewardAd> {
public:
    using AdPosition::AdPosition;

    [[nodiscard]] std::string Tag() const override { return MakeTag("RewardAd"); }

    void PreShow(utils::AdEvent* event);  // native AdPageShow, then LoadAd
    void LoadAd();                        // native LoadRewardAd
    void Load2ShowRewardAd(bridge::interf::Action rewardAction, bridge::interf::Action failAction,
                           utils::AdEvent* event);
    void OnAdAdAction(bridge::interf::AdType type);

    [[nodiscard]] static int GetRewardAdTimes();  // rewarded adverts watched on this device (native count)

private:
    bool _hasPerShow = false;               // the page was reported shown since the last click
    bridge::interf::AdActionPtr listener_;  // made on first show; holds this position weakly
};

}  // namespace sdk::ad::position
