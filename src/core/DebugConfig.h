#pragma once
// The three debug flags of "DebugConfig.json". Every key is optional; a missing, unreadable or broken file leaves
// all flags false.

#include "engine/FieldVisitor.h"

#include <string_view>

struct DebugConfig {
    bool isWzForceOpen = false;    // the reward economy runs whatever the SDK's switch says
    bool isRateForceOpen = false;  // the rating prompt is allowed whatever the SDK's switch says
    bool isTestForceBtn = false;   // the test buttons are shown

    void Visit(engine::FieldVisitor& v);
    // Parses the file text; a wrong-typed key keeps false and logs a line naming `fileName` and the key.
    [[nodiscard]] static DebugConfig Parse(std::string_view text, std::string_view fileName);
};
