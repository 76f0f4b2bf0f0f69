#pragma once
// A rule that may hold back an advert at a position. Threshold filters refresh their threshold from the
// A/B group before each decision (the current threshold is the default), and keep their counters in the
// preference store, saved at once. Reset acts only on filters made with resetEveryDay.

#include <string>

namespace sdk::ad::position {
class AdPosition;
}

namespace sdk::ad::filter {

class IAdFilter {
public:
    IAdFilter(std::string name, std::string abGroup, std::string abKey, int defaultValue, bool resetEveryDay);
    virtual ~IAdFilter() = default;

    [[nodiscard]] virtual bool Filter(const position::AdPosition& position) = 0;  // true: may show
    virtual void OnShow(const position::AdPosition& position) = 0;                // an advert was shown
    [[nodiscard]] virtual std::string GetRecordKey() const = 0;                   // preference key (or "vip")
    virtual void Reset() = 0;                                                     // daily reset

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const std::string& AbKey() const { return abKey_; }
    [[nodiscard]] int Threshold() const { return threshold_; }
    [[nodiscard]] bool ResetsEveryDay() const { return resetEveryDay_; }

protected:
    void RefreshThreshold();  // from the A/B group when group and key are both given
    static void DebugLine(const position::AdPosition& position, const std::string& words);  // when SDK logging is on

    std::string name_;
    std::string abGroup_;
    std::string abKey_;
    int threshold_ = 0;  // seconds for the time filter, counts for the others
    bool resetEveryDay_ = false;
};

}  // namespace sdk::ad::filter
