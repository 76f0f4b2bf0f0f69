#pragma once
// What the SDK layer has sent, kept for the state dump and tests: advert requests as the game made them and
// analytics events as they went to the native SDK. Main thread only; the oldest entries go past kMaxEntries.

#include <cstddef>
#include <deque>
#include <string>

namespace sdk {

struct AdRequestEntry {
    std::string request;   // "OnUIShow", "OnAdClick", "ShowOpenAd", "ShowBanner"
    std::string adsType;   // the FullAdsType / RewardAdsType value name ("" for open and banner)
    std::string position;  // the position name that served it ("" when none did)
    std::string outcome;   // "preload", "shown", "refused", "requested", "ignored: …"
};

struct TrackEntry {
    int src = 0;          // 512 or 513
    std::string name;     // event name
    std::string expands;  // "key,value#" text
};

class SdkRecord {
public:
    static constexpr std::size_t kMaxEntries = 2000;  // per list

    [[nodiscard]] static SdkRecord& Instance();

    void AddAdRequest(AdRequestEntry entry);
    void AddTrack(TrackEntry entry);
    void AddStep(std::string step);  // start-up milestones in the order they happened
    void Clear();

    [[nodiscard]] const std::deque<AdRequestEntry>& AdRequests() const { return adRequests_; }
    [[nodiscard]] const std::deque<TrackEntry>& Tracks() const { return tracks_; }
    [[nodiscard]] const std::deque<std::string>& Steps() const { return steps_; }

private:
    std::deque<AdRequestEntry> adRequests_;
    std::deque<TrackEntry> tracks_;
    std::deque<std::string> steps_;
};

}  // namespace sdk
