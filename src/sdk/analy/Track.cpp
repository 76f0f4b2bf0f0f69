/*
 * Collects the pairs of one event and, on Commit, passes them as one text to bridge::Mgr, which
 * records and forwards it.
 */
#include "sdk/analy/Track.h"

#include "engine/Debug.h"
#include "sdk/bridge/Mgr.h"

#include <algorithm>

#include <fmt/format.h>

namespace sdk::analy {

Track& Track::Put(std::string_view key, const std::optional<std::string>& value) {
    if (key.empty()) return *this;
    const auto it = std::find_if(_dictionary.begin(), _dictionary.end(), [&](const auto& p) { return p.first == key; });
    // Tested before the duplicate check, so removing a present key logs no error.
    if (!value) {
        if (it != _dictionary.end()) _dictionary.erase(it);
        return *this;
    }
    if (it != _dictionary.end()) {
        engine::Debug::LogError(fmt::format("SDK: event '{}' already has key '{}', kept the first value", _name, key));
        return *this;
    }
    _dictionary.emplace_back(std::string(key), *value);
    return *this;
}

// Putting a=1 and then b=2 gives "a,1#b,2#"; no pairs give an empty text.
std::string Track::Expands() const {
    std::string text;
    for (const auto& [key, value] : _dictionary) text += key + SplitKey + value + SplitArray;
    return text;
}

void Track::Commit() const {
    bridge::Mgr::Instance().Track(_src, _name, Expands());
}

}  // namespace sdk::analy
