#pragma once
// The opening advert: prepared at start-up (when its filters allow) and shown at game entry only if prepared.

#include "sdk/ad/position/AdPosition.h"
#include "sdk/bridge/interf/IBridge.h"

namespace sdk::ad::position {

class OpenAd final : public AdPosition {
public:
    using AdPosition::AdPosition;

    [[nodiscard]] std::string Tag() const override { return MakeTag("OpenAd"); }

    void PreShow();  // filters allow: native LoadAd and remember it
    void LoadAd();
    bool CheckShow(bridge::interf::Action closeAction, utils::AdEvent* event);  // only after a PreShow that loaded
    [[nodiscard]] bool HasLoadOpen() const { return _hasLoadOpen; }

private:
    bool _hasLoadOpen = false;
};

}  // namespace sdk::ad::position
