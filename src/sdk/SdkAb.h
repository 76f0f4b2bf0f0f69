#pragma once
// The remote A/B switches: whether the reward economy may be shown ("eid", recomputed on every arrival of
// its content), the rating prompt ("rate") and audit mode ("audit_mode"). Main thread only.

#include "sdk/bridge/interf/IBridge.h"

#include <string>
#include <string_view>

namespace sdk {

class SdkAb {
public:
    static void OnGameInit();                  // computes the economy switch and listens to "eid"; once
    static void UpdateAllowGameFun();          // "AllowGameFun" and any of the three "eid" switches equal to 1
    [[nodiscard]] static bool AllowGameFun();  // _allowGameFun
    [[nodiscard]] static bool IsRateOpen();
    [[nodiscard]] static bool IsAuditMode();  // true when neither audit key is known

    template <typename T>
    [[nodiscard]] static T GetFunAb(std::string_view group, std::string_view key, const T& defaultValue);
    static void AddAbListener(const std::string& group, const bridge::interf::AbActionPtr& action);
    static void RemoveAbListener(const std::string& group, const bridge::interf::AbActionPtr& action);

    static void Reset();  // start state (tests)
};

}  // namespace sdk

// Screens and rules name the helper without its namespace.
using SdkAb = sdk::SdkAb;
