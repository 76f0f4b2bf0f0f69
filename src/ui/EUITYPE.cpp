/*
 * Converts panel identifiers to names and back by using the number as an index into kNames, which
 * works because the header's static_assert forces numbers to equal list positions.
 */
#include "ui/EUITYPE.h"

using euitype_internal::kNames;

const char* EUITYPEName(EUITYPE type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < kEUITYPECount ? kNames[v] : nullptr;
}

std::optional<EUITYPE> EUITYPEFromName(std::string_view name) {
    for (int i = 0; i < kEUITYPECount; ++i)
        if (name == kNames[i]) return static_cast<EUITYPE>(i);
    return std::nullopt;
}

std::optional<EUITYPE> EUITYPEFromInt(int value) {
    if (value < 0 || value >= kEUITYPECount) return std::nullopt;
    return static_cast<EUITYPE>(value);
}
