/*
 * Turns the advert configuration text into an Ads table and keeps one copy for the process.
 * Instance() triggers Load on first use, Load hands the text to Parse, and the table is replaced
 * only as a whole. Faults in single list entries cost just that entry, while a fault at the top
 * level rejects the file and leaves the table empty.
 */
#include "sdk/ad/AdsData.h"

#include "engine/Debug.h"
#include "engine/JsonReader.h"
#include "engine/ProcessState.h"
#include "engine/StreamingAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace sdk::ad {
namespace {

// A missing key keeps the default; a key of the wrong type keeps it too, with a log line.
bool ReadText(const json& object, const char* key, std::string& out, std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        engine::Debug::LogWarning(fmt::format("ADS: '{}' of {} is not a text", key, where));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Only JSON integers count: 3 is taken, while 3.0, "3" and null are reported and make the caller
// drop the entry.
bool ReadInt(const json& object, const char* key, int& out, std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) {
        engine::Debug::LogWarning(fmt::format("ADS: '{}' of {} is not a whole number", key, where));
        return false;
    }
    out = it->get<int>();
    return true;
}

// Stops at the first bad field. An entry that is not an object gets no line of its own here;
// ParseInfo logs the skip.
std::optional<AdsFilter> ParseFilter(const json& entry, std::string_view where) {
    AdsFilter filter;
    if (!entry.is_object() || !ReadInt(entry, "type", filter.type, where) ||
        !ReadText(entry, "abKey", filter.abKey, where) || !ReadInt(entry, "defaultValue", filter.defaultValue, where))
        return std::nullopt;
    return filter;
}

// A wrongly typed name or id drops the whole position, but a wrongly typed filter list only costs
// the filters: the position is returned without them.
std::optional<AdsInfo> ParseInfo(const json& entry, std::string_view where) {
    if (!entry.is_object()) {
        engine::Debug::LogWarning(fmt::format("ADS: {} is not an object, skipped", where));
        return std::nullopt;
    }
    AdsInfo info;
    if (!ReadText(entry, "adsName", info.adsName, where) || !ReadInt(entry, "adsId", info.adsId, where) ||
        !ReadText(entry, "adsServerId", info.adsServerId, where)) {
        engine::Debug::LogWarning(fmt::format("ADS: {} skipped", where));
        return std::nullopt;
    }
    if (const auto it = entry.find("adsFiletr"); it != entry.end() && !it->is_null()) {
        if (!it->is_array()) {
            engine::Debug::LogWarning(fmt::format("ADS: 'adsFiletr' of {} is not a list, no extra filters", where));
            return info;
        }
        // A bad filter is left out and the others keep their order; the index in the log is the
        // position in the file, as in "fullAds[2] filter 0".
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string filterWhere = fmt::format("{} filter {}", where, i);
            if (auto filter = ParseFilter((*it)[i], filterWhere))
                info.adsFiletr.push_back(*filter);
            else
                engine::Debug::LogWarning(fmt::format("ADS: {} skipped", filterWhere));
        }
    }
    return info;
}

// False means the key holds something other than a list, which makes Parse refuse the file. A
// missing or null key gives an empty list, and a list of three with one bad entry yields two.
bool ParseList(const json& root, const char* key, std::vector<AdsInfo>& out) {
    const auto it = root.find(key);
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (std::size_t i = 0; i < it->size(); ++i)
        if (auto info = ParseInfo((*it)[i], fmt::format("{}[{}]", key, i))) out.push_back(*info);
    return true;
}

}  // namespace

// Gives access without loading. Load and Forget need this, since going through Instance() would
// make Load call itself.
AdsData& AdsData::Raw() {
    static AdsData data;
    return data;
}

AdsData& AdsData::Instance() {
    AdsData& data = Raw();
    if (!data.loaded_) Load(engine::StreamingAssets::ReadAllText(kPath));
    return data;
}

// Returns either a complete table or nothing; each refusal logs one error with its reason.
std::optional<Ads> AdsData::Parse(std::string_view text, std::string_view source) {
    const auto refuse = [&](std::string_view reason) -> std::optional<Ads> {
        engine::Debug::LogError(fmt::format("ADS: {} {}, adverts and the reward economy stay off", source, reason));
        return std::nullopt;
    };
    if (text.empty()) return refuse("is empty");
    const json root = engine::JsonReader::Parse(text, source);
    if (root.is_discarded()) return refuse("is not JSON");
    if (!root.is_object()) return refuse("is not a JSON object");
    Ads ads;
    if (!ReadText(root, "serverIdKey", ads.serverIdKey, source) ||
        !ReadText(root, "adsIntervalKey", ads.adsIntervalKey, source))
        return refuse("has a wrongly typed key");
    // Unlike list entries, an unusable banner or opening position rejects the whole file. A
    // missing or null one keeps the defaults, whose empty adsName means no such position.
    for (const char* key : {"bannerAds", "openAds"}) {
        const auto it = root.find(key);
        if (it == root.end() || it->is_null()) continue;
        auto info = ParseInfo(*it, key);
        if (!info) return refuse(fmt::format("has an unusable '{}'", key));
        (std::string_view(key) == "bannerAds" ? ads.bannerAds : ads.openAds) = *info;
    }
    if (!ParseList(root, "fullAds", ads.fullAds)) return refuse("has a 'fullAds' that is not a list");
    if (!ParseList(root, "rewardAds", ads.rewardAds)) return refuse("has a 'rewardAds' that is not a list");
    return ads;
}

void AdsData::Load(std::optional<std::string> text) {
    AdsData& data = Raw();
    // Set before the outcome is known, so a missing or refused file is not read again on each
    // Instance() call. Clearing the table and valid_ first keeps an earlier configuration from
    // surviving a failed load.
    data.loaded_ = true;
    data.ads = Ads{};
    data.valid_ = false;
    if (!text) {
        engine::Debug::LogError(fmt::format("ADS: {} is missing, adverts and the reward economy stay off", kPath));
        return;
    }
    if (auto parsed = Parse(*text, kPath)) {
        data.ads = std::move(*parsed);
        data.valid_ = true;
    }
}

void AdsData::Forget() {
    AdsData& data = Raw();
    data.loaded_ = false;
    data.valid_ = false;
    data.ads = Ads{};
}

}  // namespace sdk::ad

// The table is read once per process; the next test may bring another file.
REGISTER_PROCESS_STATE("sdk::ad::AdsData", engine::ResetStage::Services, &sdk::ad::AdsData::Forget);
