#pragma once
// An interstitial position: preloaded when a screen that may show it opens, shown when its filters allow.

#include "sdk/ad/position/AdPosition.h"
#include "sdk/bridge/interf/IBridge.h"

namespace sdk::ad::position {

class FullAd final : public AdPosition {
public:
    using AdPosition::AdPosition;

    [[nodiscard]] std::string Tag() const override { return MakeTag("FullAd"); }

    bool PreShow();  // VIP filters allow: native LoadAd, true
    void LoadAd();
    // Filters allow: native Load2ShowAd with the close action; a true answer records the show.
    bool CheckShow(bridge::interf::Action closeAction, utils::AdEvent* event);

    [[nodiscard]] static int GetFullAdTimes();  // interstitials watched on this device (native count)
};

}  // namespace sdk::ad::position
