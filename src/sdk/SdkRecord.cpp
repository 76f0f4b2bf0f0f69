/*
 * Keeps bounded in-memory lists of what the SDK layer did, one each for advert requests, analytics
 * events and start-up steps, all filled through Append.
 */
#include "sdk/SdkRecord.h"

#include "engine/ProcessState.h"

namespace sdk {
namespace {

// Drops the oldest entry before adding, so a list holding 2000 entries stays at 2000.
template <typename T>
void Append(std::deque<T>& list, T entry) {
    if (list.size() >= SdkRecord::kMaxEntries) list.pop_front();
    list.push_back(std::move(entry));
}

}  // namespace

SdkRecord& SdkRecord::Instance() {
    static SdkRecord record;
    return record;
}

void SdkRecord::AddAdRequest(AdRequestEntry entry) {
    Append(adRequests_, std::move(entry));
}

void SdkRecord::AddTrack(TrackEntry entry) {
    Append(tracks_, std::move(entry));
}

void SdkRecord::AddStep(std::string step) {
    Append(steps_, std::move(step));
}

void SdkRecord::Clear() {
    adRequests_.clear();
    tracks_.clear();
    steps_.clear();
}

}  // namespace sdk

REGISTER_PROCESS_STATE("sdk::SdkRecord", engine::ResetStage::Services, [] { sdk::SdkRecord::Instance().Clear(); });
