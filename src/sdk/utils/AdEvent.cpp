/*
 * Builds the event text in two stages: the Put overloads turn each value into text and funnel into
 * one method that guards the keys, then ToString joins the pairs. Each Put returns the event
 * itself, so calls can be chained.
 */
#include "sdk/utils/AdEvent.h"

#include "engine/Debug.h"

#include <fmt/format.h>

namespace sdk::utils {

AdEvent& AdEvent::Put(std::string_view key, std::string_view value) {
    if (key.empty()) return *this;
    if (Has(key)) {
        // Two advert positions served by one request share the caller's event; the first name stays.
        engine::Debug::LogError(fmt::format("SDK: advert event already has key '{}', kept the first value", key));
        return *this;
    }
    pairs_.emplace_back(std::string(key), std::string(value));
    return *this;
}

AdEvent& AdEvent::Put(std::string_view key, std::int32_t value) {
    return Put(key, fmt::format("{}", value));
}

AdEvent& AdEvent::Put(std::string_view key, std::int64_t value) {
    return Put(key, fmt::format("{}", value));
}

AdEvent& AdEvent::Put(std::string_view key, bool value) {
    return Put(key, value ? std::string_view("True") : std::string_view("False"));
}

// An absent value adds no pair, while a present but empty one does: an absent first and an empty
// second give "ext_key2,#".
AdEvent& AdEvent::Put12(const std::optional<std::string>& first, const std::optional<std::string>& second) {
    if (first) Put1(*first);
    if (second) Put2(*second);
    return *this;
}

// Each pair ends in '#', the last one too: a=1 then b=2 gives "a,1#b,2#".
std::string AdEvent::ToString() const {
    std::string text;
    for (const auto& [key, value] : pairs_) {
        text += key;
        text += ',';
        text += value;
        text += '#';
    }
    return text;
}

std::string AdEvent::Text(const AdEvent* event) {
    return event == nullptr ? std::string() : event->ToString();
}

bool AdEvent::Has(std::string_view key) const {
    for (const auto& pair : pairs_)
        if (pair.first == key) return true;
    return false;
}

}  // namespace sdk::utils
