#pragma once
// After a show, holds back the next threshold opportunities; the one after passes. The refused checks since
// the last show live under "AdFilter_Count__" + name (-1 when never shown, which passes).

#include "sdk/ad/filter/IAdFilter.h"

namespace sdk::ad::filter {

class AdFilterCount final : public IAdFilter {
public:
    using IAdFilter::IAdFilter;

    [[nodiscard]] bool Filter(const position::AdPosition& position) override;
    void OnShow(const position::AdPosition& position) override;  // stores 0
    [[nodiscard]] std::string GetRecordKey() const override { return "AdFilter_Count__" + name_; }
    void Reset() override;  // stores -1
};

}  // namespace sdk::ad::filter
