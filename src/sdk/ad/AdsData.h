#pragma once
// The advert configuration "Config/AdsConfig.json", read once on first use. A file that is missing, empty,
// not JSON or of the wrong shape leaves IsValid() false: then no advert position exists and the reward
// economy stays off (one log line says so). Single entries of the wrong shape are skipped with a log line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ad {

struct AdsFilter {
    int type = 0;          // 1 first-times-not-shown, 2 show-every-n-th; others ignored
    std::string abKey;     // key in the serverIdKey group that overrides defaultValue
    int defaultValue = 0;  // threshold when the A/B key is missing
};

struct AdsInfo {
    std::string adsName;               // FullAdsType / RewardAdsType value name; "" = no such position
    int adsId = 0;                     // native position id
    std::string adsServerId;           // position name (events, logs, preference keys)
    std::vector<AdsFilter> adsFiletr;  // interstitial filters (the key is spelled so)
};

struct Ads {
    std::string serverIdKey;     // A/B group of the advert thresholds
    std::string adsIntervalKey;  // key of the interstitial gap (seconds) in that group
    AdsInfo bannerAds;
    AdsInfo openAds;
    std::vector<AdsInfo> fullAds;
    std::vector<AdsInfo> rewardAds;
};

class AdsData {
public:
    static constexpr const char* kPath = "Config/AdsConfig.json";

    [[nodiscard]] static AdsData& Instance();  // loads kPath on first use

    // Parses text; empty when it cannot serve as a configuration (logged with source and reason).
    [[nodiscard]] static std::optional<Ads> Parse(std::string_view text, std::string_view source);

    [[nodiscard]] bool IsValid() const { return valid_; }
    static void Load(std::optional<std::string> text);  // text of kPath, empty when missing (tests pass their own)
    static void Forget();                               // the next Instance() reads the file again (tests)

    Ads ads;  // empty when not valid

private:
    [[nodiscard]] static AdsData& Raw();

    bool loaded_ = false;
    bool valid_ = false;
};

}  // namespace sdk::ad
