#pragma once
// Holds every advert back while the caller's test says the player is a VIP. Keeps no state.

#include "sdk/ad/filter/IAdFilter.h"

#include <functional>

namespace sdk::ad::filter {

class AdFilterVip final : public IAdFilter {
public:
    explicit AdFilterVip(std::function<bool()> isVip);

    [[nodiscard]] bool Filter(const position::AdPosition& position) override;
    void OnShow(const position::AdPosition&) override {}
    [[nodiscard]] std::string GetRecordKey() const override { return "vip"; }
    void Reset() override {}

private:
    std::function<bool()> isVip_;
};

}  // namespace sdk::ad::filter
