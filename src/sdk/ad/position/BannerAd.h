#pragma once
// The banner: loaded and shown natively the first time it is made visible, then only shown and hidden.

#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

class BannerAd final : public AdPosition {
public:
    using AdPosition::AdPosition;

    [[nodiscard]] std::string Tag() const override { return MakeTag("BannerAd"); }

    void LoadAd();
    void SetVisible(bool visible, utils::AdEvent* event);
    [[nodiscard]] bool IsVisible() const { return _hasVisible; }

private:
    bool _hasLoading = false;  // native Load2ShowBanner has been called
    bool _hasVisible = false;
};

}  // namespace sdk::ad::position
