/*
 * Asks the supplied callback at every check, so a change of status takes effect at once. An empty
 * callback lets adverts through.
 */
#include "sdk/ad/filter/AdFilterVip.h"

#include "engine/Debug.h"

namespace sdk::ad::filter {

AdFilterVip::AdFilterVip(std::function<bool()> isVip) : IAdFilter("vip", "", "", 0, false), isVip_(std::move(isVip)) {}

bool AdFilterVip::Filter(const position::AdPosition&) {
    if (isVip_ && isVip_()) {
        engine::Debug::Log("is VIP,cannot LoadAd/Show");
        return false;
    }
    return true;
}

}  // namespace sdk::ad::filter
