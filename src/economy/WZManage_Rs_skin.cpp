#include "economy/WZManage_Rs.h"

#include "core/GameData.h"
#include "core/MyUIJson.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

// ---- skins ---------------------------------------------------------------------------------------------------
// Table texts ("0,0.6", "10,30,60", "0.5,0.3,0.2") are read in place with from_chars: no locale, no allocation,
// so one draw stays cheap enough to run for every chest.

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0.0f;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec != std::errc{} || res.ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Calls fn(index, token) for each comma-separated token; stops early when fn returns false.
template <typename Fn>
void ForEachToken(std::string_view text, Fn&& fn) {
    std::size_t index = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        if (!fn(index, text.substr(0, comma))) return;
        if (comma == std::string_view::npos) return;
        text.remove_prefix(comma + 1);
        ++index;
    }
}

std::optional<float> NthNumber(std::string_view text, std::size_t n) {
    std::optional<float> found;
    bool reached = false;
    ForEachToken(text, [&](std::size_t i, std::string_view token) {
        if (i < n) return true;
        reached = true;
        found = ParseFloat(token);
        return false;
    });
    return reached ? found : std::nullopt;
}

// A weight that is negative or unreadable counts as 0, so it is never drawn and never shrinks the sum.
float UsableWeight(std::optional<float> w) {
    return (w && *w > 0.0f) ? *w : 0.0f;
}

SkinChildData& Entry(const std::string& title) {
    return WZManage_Rs::Data().dicSkinCount[title];
}

}  // namespace

std::string WZManage_Rs::GetSkinWeightKey() {
    const std::vector<std::string>& keys = MyUIJson::config.SkinWeightKeyList;
    if (keys.empty()) {
        LogOnce("nobands",
                "ECONOMY: SkinWeightKeyList in myUISJson.json is empty, every skin draw takes the first skin");
        return {};
    }
    const auto s = static_cast<float>(Data().zuanShi / static_cast<double>(diamond_max));
    for (const std::string& key : keys) {
        const std::size_t comma = key.find(',');
        const std::optional<float> low = ParseFloat(std::string_view(key).substr(0, comma));
        const std::optional<float> high =
            comma == std::string::npos ? std::nullopt : ParseFloat(std::string_view(key).substr(comma + 1));
        if (!low || !high) {
            LogOnce("badband:" + key, "ECONOMY: skin band '" + key + "' in myUISJson.json is not 'low,high', skipped");
            continue;
        }
        if (*low <= s && s < *high) return key;
    }
    return keys.back();
}

int WZManage_Rs::GetWeightIndex(const std::vector<int>& arrWeight) {
    long long sum = 0;
    for (const int w : arrWeight) sum += std::max(w, 0);
    const int r = sum == 0 ? 0 : DrawInt(0, static_cast<int>(std::min<long long>(sum, INT_MAX)));
    long long running = 0;
    for (std::size_t j = 0; j < arrWeight.size(); ++j) {
        running += std::max(arrWeight[j], 0);
        if (running > r) return static_cast<int>(j);
    }
    return 0;
}

int WZManage_Rs::GetWeightIndex(const std::vector<float>& arrWeight) {
    float sum = 0.0f;
    for (const float w : arrWeight) sum += UsableWeight(w);
    const float r = DrawFloat(0.0f, sum);
    float running = 0.0f;
    for (std::size_t j = 0; j < arrWeight.size(); ++j) {
        running += UsableWeight(arrWeight[j]);
        if (running >= r) return static_cast<int>(j);
    }
    return 0;
}

std::vector<std::string> WZManage_Rs::GetArrSkinId() {
    std::vector<std::string> result;
    const std::string key = GetSkinWeightKey();
    const SkinWeight* row = MyUIJson::config.SkinWeight.Find(key);
    if (row == nullptr && !key.empty()) {
        LogOnce("noweights:" + key, "ECONOMY: no SkinWeight row '" + key + "' in myUISJson.json, drew the first skins");
    }
    const std::vector<int>& selected = Data().arrSelectSkinId;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const auto titles = dicGTypeSkin.find(selected[i]);
        if (titles == dicGTypeSkin.end() || titles->second.empty()) {
            LogOnce("noskins:" + std::to_string(selected[i]),
                    "ECONOMY: outside game " + std::to_string(selected[i]) + " has no skins, no piece for it");
            continue;
        }
        static const std::vector<int> kNoWeights;
        const std::vector<int>& weights =
            row == nullptr ? kNoWeights : (i == 0 ? row->arr_int : (i == 1 ? row->arr2_int : row->arr3_int));
        if (weights.size() > titles->second.size()) {
            LogOnce("longweights:" + key + ":" + std::to_string(i),
                    "ECONOMY: SkinWeight '" + key + "' has more weights than game " + std::to_string(selected[i]) +
                        " has skins, the extra ones are ignored");
        }
        // A complete skin weighs 0; weights past the skin list are ignored instead of reading past it.
        std::vector<int> effective(std::min(weights.size(), titles->second.size()), 0);
        for (std::size_t j = 0; j < effective.size(); ++j) {
            effective[j] = GetSkinIsMax(titles->second[j]) ? 0 : weights[j];
        }
        result.push_back(titles->second[static_cast<std::size_t>(GetWeightIndex(effective))]);
    }
    return result;
}

float WZManage_Rs::GetSkinNeedCount(const SkinExchangeChild& data) {
    const auto it = dicGradSkinMax.find(data.grade);
    if (it != dicGradSkinMax.end()) return it->second;
    LogOnce("nograde:" + data.grade,
            "ECONOMY: skin grade '" + data.grade + "' of '" + data.title + "' is unknown, it counts as complete");
    return 0.0f;
}

bool WZManage_Rs::GetSkinIsMax(const std::string& skID) {
    const float count = Entry(skID).count;
    const SkinExchangeChild* row = MyUIJson::config.SkinExchangeChild.Find(skID);
    if (row == nullptr) {
        LogOnce("noskin:" + skID, "ECONOMY: skin '" + skID + "' is not in myUISJson.json, counted as not complete");
        return false;
    }
    return skin_least >= GetSkinNeedCount(*row) - count;
}

void WZManage_Rs::AddSkinCount(const std::string& skinId, float count) {
    Entry(skinId).count += count;
    MarkDirty();
}

float WZManage_Rs::GetProduceSkinCount(const SkinExchangeChild& data) {
    const SkinProductionWeight* row = MyUIJson::config.SkinProductionWeight.Find(data.grade);
    if (row == nullptr) {
        LogOnce("noproduction:" + data.grade,
                "ECONOMY: no SkinProductionWeight row for grade '" + data.grade + "', skins of it get no pieces");
        return 0.0f;
    }
    const float c = Entry(data.title).count;

    // Band: the first i whose next bound is above the count; the first bound itself is never tested.
    std::size_t band = 0;
    ForEachToken(row->arrRang, [&](std::size_t i, std::string_view token) {
        if (i == 0) return true;
        const std::optional<float> bound = ParseFloat(token);
        if (bound && c < *bound) {
            band = i - 1;
            return false;
        }
        return true;
    });
    if (band >= row->arr_string.size()) {
        LogOnce("noband:" + data.grade, "ECONOMY: SkinProductionWeight '" + data.grade + "' has no weights for band " +
                                            std::to_string(band) + ", no pieces");
        return 0.0f;
    }

    // Weighted position k over the band's weights, in two passes over the text.
    const std::string_view weights = row->arr_string[band];
    float sum = 0.0f;
    ForEachToken(weights, [&](std::size_t, std::string_view t) {
        sum += UsableWeight(ParseFloat(t));
        return true;
    });
    const float r = DrawFloat(0.0f, sum);
    std::size_t k = 0;
    float running = 0.0f;
    ForEachToken(weights, [&](std::size_t i, std::string_view t) {
        running += UsableWeight(ParseFloat(t));
        if (running >= r) {
            k = i;
            return false;
        }
        return true;
    });

    const std::optional<float> b = NthNumber(row->arrProduce, k);
    if (!b) {
        LogOnce("noproduce:" + data.grade, "ECONOMY: arrProduce of '" + data.grade + "' has no readable portion " +
                                               std::to_string(k) + ", no pieces");
        return 0.0f;
    }
    // A portion that would reach the completing count is dropped whole, so a skin completes only by small steps.
    if (GetSkinNeedCount(data) <= c + *b) return 0.0f;
    return *b;
}

void WZManage_Rs::GetTest() {
    for (int round = 0; round < 10; ++round) {
        for (const std::string& title : GetArrSkinId()) {
            if (const SkinExchangeChild* row = MyUIJson::config.SkinExchangeChild.Find(title)) {
                AddSkinCount(title, GetProduceSkinCount(*row));
            }
        }
    }
}
