#pragma once
// The ordered key/value text sent with every advert call: "key,value#" per pair in insertion order.
// A screen builds one per request (or passes none); the advert layer adds the position name under "ext_key1".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::utils {

class AdEvent {
public:
    static constexpr std::string_view kExtKey1 = "ext_key1";
    static constexpr std::string_view kExtKey2 = "ext_key2";

    // put; an empty key is ignored, a repeated key logs an error and keeps the first value
    AdEvent& Put(std::string_view key, std::string_view value);
    AdEvent& Put(std::string_view key, const char* value) { return Put(key, std::string_view(value)); }
    AdEvent& Put(std::string_view key, std::int32_t value);
    AdEvent& Put(std::string_view key, std::int64_t value);
    AdEvent& Put(std::string_view key, bool value);  // "True"/"False"
    AdEvent& Put1(std::string_view value) { return Put(kExtKey1, value); }
    AdEvent& Put2(std::string_view value) { return Put(kExtKey2, value); }
    AdEvent& Put12(const std::optional<std::string>& first, const std::optional<std::string>& second);

    // read
    [[nodiscard]] std::string ToString() const;                   // "" when empty
    [[nodiscard]] static std::string Text(const AdEvent* event);  // an absent event is the empty text
    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] bool IsEmpty() const { return pairs_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;  // insertion order
};

}  // namespace sdk::utils
