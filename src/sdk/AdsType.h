#pragma once
// The advert types screens ask for. Their value names are matched as text against "adsName" in
// "Config/AdsConfig.json".

namespace GF {

enum class FullAdsType { noDouble = 0, noGetBox = 1 };
enum class RewardAdsType {
    doubleDollar = 0,
    getExtraBox = 1,
    getExtraSkin = 2,
    reduceTime = 3,
    useTool = 4,
    giftAD = 5
};

[[nodiscard]] const char* ToString(FullAdsType type);    // "noDouble", "noGetBox"
[[nodiscard]] const char* ToString(RewardAdsType type);  // "doubleDollar" … "giftAD"

}  // namespace GF
