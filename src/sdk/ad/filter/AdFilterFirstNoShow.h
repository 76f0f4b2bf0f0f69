#pragma once
// Holds back the first threshold opportunities of a position since install. Every check counts, shown or
// not; the count lives under "AdFilter_First__" + name.

#include "sdk/ad/filter/IAdFilter.h"

namespace sdk::ad::filter {

class AdFilterFirstNoShow final : public IAdFilter {
public:
    using IAdFilter::IAdFilter;

    [[nodiscard]] bool Filter(const position::AdPosition& position) override;
    void OnShow(const position::AdPosition&) override {}
    [[nodiscard]] std::string GetRecordKey() const override { return "AdFilter_First__" + name_; }
    void Reset() override;  // stores 0
};

}  // namespace sdk::ad::filter
