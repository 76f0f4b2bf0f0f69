#pragma once
// One analytics event: a source (512, or 513 for special events), a name and ordered key/value texts sent to
// the native SDK as "key,value#" per pair.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::analy {

// A value given as text or as a whole number; absent when default-made.
struct TrackValue {
    TrackValue() = default;
    TrackValue(std::nullopt_t) {}                                     // NOLINT: absent
    TrackValue(std::string_view value) : text(std::string(value)) {}  // NOLINT: implicit by design
    TrackValue(const char* value) : text(std::string(value)) {}       // NOLINT
    TrackValue(const std::string& value) : text(value) {}             // NOLINT
    TrackValue(int value) : text(std::to_string(value)) {}            // NOLINT
    TrackValue(std::int64_t value) : text(std::to_string(value)) {}   // NOLINT
    std::optional<std::string> text;
};

using TrackParam = std::vector<std::pair<std::string, std::optional<std::string>>>;  // extra entries, in order

class Track {
public:
    static constexpr const char* EbKey1 = "eb_key1";
    static constexpr const char* EbKey2 = "eb_key2";
    static constexpr const char* SplitKey = ",";
    static constexpr const char* SplitArray = "#";

    Track(std::int16_t src, std::string name) : _src(src), _name(std::move(name)) {}

    // An empty key does nothing, an absent value removes the key, a key put twice logs an error (first kept).
    Track& Put(std::string_view key, const std::optional<std::string>& value);
    [[nodiscard]] std::string Expands() const;  // "key,value#" per pair in insertion order
    void Commit() const;                        // native Track(src, name, expands)

    [[nodiscard]] std::int16_t Src() const { return _src; }
    [[nodiscard]] const std::string& Name() const { return _name; }

private:
    std::int16_t _src = 512;
    std::string _name;
    std::vector<std::pair<std::string, std::string>> _dictionary;
};

}  // namespace sdk::analy
