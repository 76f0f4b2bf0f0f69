#pragma once
// One native advert position: its id, its name, its ordered filters and the shows counted under
// "Daily_Count_" + name. Subclasses add what their kind of advert needs. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace sdk::utils {
class AdEvent;
}
namespace sdk::ad::filter {
class IAdFilter;
}

namespace sdk::ad::position {

class AdPosition {
public:
    AdPosition(std::string name, int positionId);  // reads dailyCount from the preference store
    virtual ~AdPosition();

    [[nodiscard]] virtual std::string Tag() const = 0;  // "[FullAd,name:…,pId:…]" for debug lines

    // filters
    void AddFilter(std::shared_ptr<filter::IAdFilter> filter);  // asked in the order added
    [[nodiscard]] const std::vector<std::shared_ptr<filter::IAdFilter>>& AdFilters() const { return adFilters_; }
    [[nodiscard]] bool CheckFilter4Show();  // every filter until one refuses; no filters: true
    void OnFilterShow();                    // dailyCount + 1 (stored), then every filter's OnShow
    void ResetFilters();                    // daily reset of the filters that want one

    const int PositionId;
    const std::string Name;
    int dailyCount = 0;

protected:
    // The caller's event, or local when there is none, with the position name put under "ext_key1".
    utils::AdEvent* NamedEvent(utils::AdEvent* given, utils::AdEvent& local) const;
    [[nodiscard]] std::string MakeTag(const char* kind) const;

    const std::string _key;  // "Daily_Count_" + Name
    std::vector<std::shared_ptr<filter::IAdFilter>> adFilters_;
};

}  // namespace sdk::ad::position
