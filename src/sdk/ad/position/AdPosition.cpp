/*
 * Runs an ordered chain of filters for one position and counts its shows. A caller asks
 * CheckFilter4Show first and reports a real show through OnFilterShow, which lets the filters
 * start their next period.
 */
#include "sdk/ad/position/AdPosition.h"

#include "engine/PlayerPrefs.h"
#include "sdk/ad/filter/IAdFilter.h"
#include "sdk/utils/AdEvent.h"

#include <fmt/format.h>

namespace sdk::ad::position {

// _key is built from Name, not from the parameter, which has already been moved from; this relies
// on Name being declared before _key.
AdPosition::AdPosition(std::string name, int positionId)
    : PositionId(positionId), Name(std::move(name)), _key("Daily_Count_" + Name) {
    dailyCount = engine::PlayerPrefs::GetInt(_key, 0);
}

AdPosition::~AdPosition() = default;

void AdPosition::AddFilter(std::shared_ptr<filter::IAdFilter> filter) {
    if (filter) adFilters_.push_back(std::move(filter));
}

// Filters may store counts when asked, so call this once per opportunity.
bool AdPosition::CheckFilter4Show() {
    for (const auto& filter : adFilters_)
        if (!filter->Filter(*this)) return false;  // later filters are not asked and keep their state
    return true;
}

void AdPosition::OnFilterShow() {
    ++dailyCount;
    engine::PlayerPrefs::SetInt(_key, dailyCount);
    engine::PlayerPrefs::Save();
    for (const auto& filter : adFilters_) filter->OnShow(*this);
}

void AdPosition::ResetFilters() {
    for (const auto& filter : adFilters_) filter->Reset();
}

// The result may point at local, so the caller must keep local alive while using it. A given event
// is changed in place.
utils::AdEvent* AdPosition::NamedEvent(utils::AdEvent* given, utils::AdEvent& local) const {
    utils::AdEvent* event = given != nullptr ? given : &local;
    event->Put1(Name);
    return event;
}

std::string AdPosition::MakeTag(const char* kind) const {
    return fmt::format("[{},name:{},pId:{}]", kind, Name, PositionId);
}

}  // namespace sdk::ad::position
