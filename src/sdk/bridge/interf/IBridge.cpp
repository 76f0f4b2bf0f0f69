/*
 * Maps an ad event type to a fixed string literal, so the pointer stays valid; a value outside the
 * enum reads as "AdShow".
 */
#include "sdk/bridge/interf/IBridge.h"

namespace sdk::bridge::interf {

const char* ToString(AdType type) {
    switch (type) {
        case AdType::AdShow:
            return "AdShow";
        case AdType::AdReward:
            return "AdReward";
        case AdType::AdClose:
            return "AdClose";
        case AdType::AdFail:
            return "AdFail";
        case AdType::AdClick:
            return "AdClick";
    }
    return "AdShow";
}

}  // namespace sdk::bridge::interf
