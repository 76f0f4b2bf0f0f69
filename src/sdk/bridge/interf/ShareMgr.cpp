/*
 * Passes share events from the bridge on to listeners and sends share requests the other way
 * through Mgr. Requests and added listeners go through EnsureStarted, so the bridge registrations
 * exist before they are needed. OnShare stores the newest event of each type before delivering it,
 * which lets AddShareListener catch up a latecomer.
 */
#include "sdk/bridge/interf/ShareMgr.h"

#include "engine/ProcessState.h"
#include "sdk/SdkAb.h"
#include "sdk/bridge/Mgr.h"

#include <algorithm>
#include <string>

namespace sdk::bridge::interf {

ShareMgr& ShareMgr::Instance() {
    static ShareMgr mgr;
    return mgr;
}

void ShareMgr::EnsureStarted() {
    if (started_) return;
    // Set before registering: the A/B listener calls SetShareAppSwitch, which comes back here, so
    // an answer during registration would otherwise register everything again.
    started_ = true;
    // One handle serves both groups. The flag passed in is ignored and both conditions are read
    // again, so either group's change gives the full answer.
    abListener_ = std::make_shared<AbAction>(
        [](bool) { ShareMgr::Instance().SetShareAppSwitch(SdkAb::AllowGameFun() && !SdkAb::IsAuditMode()); });
    Mgr::Instance().AddAbListener("eid", abListener_);
    Mgr::Instance().AddAbListener("audit_mode", abListener_);
    Mgr::Instance().SetFissionListener([](ShareType type, int rewardType, double rewardVal, int animType,
                                          bool shareSwitchOpen, bool crossSwitchOpen, double withdrawBalance) {
        ShareMgr::Instance().OnShare(
            {type, rewardType, rewardVal, animType, shareSwitchOpen, crossSwitchOpen, withdrawBalance});
    });
}

void ShareMgr::CheckShare() {
    EnsureStarted();
    Mgr::Instance().On("CheckShare");
}

void ShareMgr::EnterShare(int from) {
    EnsureStarted();
    Mgr::Instance().Jump("EnterShare", std::to_string(from));
}

void ShareMgr::SetShareAppSwitch(bool open) {
    EnsureStarted();
    Mgr::Instance().SetKeyVal("ShareAppSwitch", open ? "true" : "false");
}

void ShareMgr::AddShareListener(const ShareActionPtr& action) {
    EnsureStarted();
    // Duplicates are found by handle, not by content: two handles around the same function count
    // as two listeners.
    if (!action || std::find(listeners_.begin(), listeners_.end(), action) != listeners_.end()) return;
    listeners_.push_back(action);
    if (lastState_) Deliver(action, *lastState_);
    if (lastIcon_) Deliver(action, *lastIcon_);
    if (lastReward_) {
        const Event reward = *lastReward_;
        // Cleared before the call, so a listener added from inside this delivery does not get the
        // reward again.
        lastReward_.reset();  // a reward is shown once, not to every late listener
        Deliver(action, reward);
    }
}

void ShareMgr::RemoveShareListener(const ShareActionPtr& action) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), action), listeners_.end());
}

void ShareMgr::OnShare(const Event& event) {
    if (event.type == ShareType::StateChage) lastState_ = event;
    if (event.type == ShareType::IconAnim) lastIcon_ = event;
    if (event.type == ShareType::RewardAnim) lastReward_ = event;
    // Iterating over a copy lets a listener add or remove entries during the call; one removed
    // meanwhile still gets this event.
    const std::vector<ShareActionPtr> listeners = listeners_;
    for (const ShareActionPtr& listener : listeners) Deliver(listener, event);
}

void ShareMgr::Deliver(const ShareActionPtr& listener, const Event& event) {
    // Calling an empty std::function would throw.
    if (*listener)
        (*listener)(event.type, event.rewardType, event.rewardVal, event.animType, event.shareSwitchOpen,
                    event.crossSwitchOpen, event.withdrawBalance);
}

// Also clears started_, so the next use registers with Mgr again.
void ShareMgr::Reset() {
    *this = ShareMgr{};
}

}  // namespace sdk::bridge::interf

REGISTER_PROCESS_STATE("sdk::bridge::interf::ShareMgr", engine::ResetStage::Services,
                       [] { sdk::bridge::interf::ShareMgr::Instance().Reset(); });
