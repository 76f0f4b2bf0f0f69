#pragma once
// Holds an advert back until the threshold (seconds) has passed since the last show. The last show is kept
// as the text of its UTC milliseconds under "AdFilter_Time__" + name ("0" when never).

#include "sdk/ad/filter/IAdFilter.h"

#include <cstdint>

namespace sdk::ad::filter {

class AdFilterTime final : public IAdFilter {
public:
    using IAdFilter::IAdFilter;

    [[nodiscard]] bool Filter(const position::AdPosition& position) override;
    void OnShow(const position::AdPosition& position) override;  // stores now
    [[nodiscard]] std::string GetRecordKey() const override { return "AdFilter_Time__" + name_; }
    void Reset() override;  // stores "0"

private:
    [[nodiscard]] std::int64_t LastShow() const;  // ms; 0 for never or unreadable text
};

}  // namespace sdk::ad::filter
