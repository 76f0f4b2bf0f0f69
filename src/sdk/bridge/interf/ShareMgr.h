#pragma once
// The sharing service. On first use it listens to the "eid" and "audit_mode" groups (the share switch
// follows "economy allowed and not in audit mode"), registers one share listener with the bridge, and
// replays to each newly added listener the last state and icon events and, once only, the last reward event.
// No screen of the game uses it yet. Main thread only.

#include "sdk/bridge/interf/IBridge.h"

#include <memory>
#include <optional>
#include <vector>

namespace sdk::bridge::interf {

using ShareActionPtr = std::shared_ptr<const ShareAction>;

class ShareMgr {
public:
    [[nodiscard]] static ShareMgr& Instance();

    void CheckShare();                                    // native On("CheckShare")
    void EnterShare(int from);                            // native Jump("EnterShare", from as text)
    void SetShareAppSwitch(bool open);                    // native "ShareAppSwitch" = "true"/"false"
    void AddShareListener(const ShareActionPtr& action);  // kept once; gets the replays at once
    void RemoveShareListener(const ShareActionPtr& action);
    void Reset();  // start state (tests)

private:
    struct Event {
        ShareType type = ShareType::StateChage;
        int rewardType = 0;
        double rewardVal = 0.0;
        int animType = 0;
        bool shareSwitchOpen = false;
        bool crossSwitchOpen = false;
        double withdrawBalance = 0.0;
    };

    void EnsureStarted();
    void OnShare(const Event& event);
    static void Deliver(const ShareActionPtr& listener, const Event& event);

    bool started_ = false;
    AbActionPtr abListener_;
    std::vector<ShareActionPtr> listeners_;
    std::optional<Event> lastState_;
    std::optional<Event> lastIcon_;
    std::optional<Event> lastReward_;  // cleared once replayed
};

}  // namespace sdk::bridge::interf
