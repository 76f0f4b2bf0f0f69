/*
 * Gives the enum values the exact text that AdsManager compares with adsName, so renaming a string
 * here cuts its configuration entries off.
 */
#include "sdk/AdsType.h"

namespace GF {

const char* ToString(FullAdsType type) {
    switch (type) {
        case FullAdsType::noDouble:
            return "noDouble";
        case FullAdsType::noGetBox:
            return "noGetBox";
    }
    // Reached for a value outside the enumerators, such as a cast integer.
    return "";
}

const char* ToString(RewardAdsType type) {
    switch (type) {
        case RewardAdsType::doubleDollar:
            return "doubleDollar";
        case RewardAdsType::getExtraBox:
            return "getExtraBox";
        case RewardAdsType::getExtraSkin:
            return "getExtraSkin";
        case RewardAdsType::reduceTime:
            return "reduceTime";
        case RewardAdsType::useTool:
            return "useTool";
        case RewardAdsType::giftAD:
            return "giftAD";
    }
    return "";
}

}  // namespace GF
