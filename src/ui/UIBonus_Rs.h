#pragma once
// The bonus-chest pop-up of every third won level: the first chest opened is free, each further one costs a
// rewarded advert; every opened chest shows UICongrats_Rs. Leaving (continue, or the last chest paid) runs the
// level continuation once. A Destroy-type panel: its lists are filled on entry. Relies on Awake (fields by
// path), Init (the continuation), OnEnter and routines/tweens that capture Refs.

#include <functional>
#include <string>
#include <vector>

#include "economy/BtnStatu.h"
#include "engine/Math.h"
#include "ui/UIBaseAni_Rs.h"

class UIBonus_Rs final : public UIBaseAni_Rs {
public:
    // template fields (node paths); a chest's child 0 is its graphic, child 1 "btnAdOpen", child 2 "btnOpen"
    std::vector<engine::Ref<engine::Transform>> arrBaoXiang;  // the chests in row order
    engine::Ref<engine::Transform> baoXiangParent;            // their parent
    engine::Ref<engine::Transform> btnContinue;
    engine::Ref<engine::Transform> openP;  // where an opened chest is shown

    // run-time state
    std::vector<engine::Vec3> arrBaoXiangInitP;  // each chest's local position at entry
    std::vector<BtnStatu> arrStatu;              // each chest's state
    bool isShowContinue = false;                 // a chest was opened: the continue button may show
    int hasOpenCount = 0;                        // chests opened on this panel
    bool hasLookAd = false;                      // a rewarded advert was watched on this panel
    std::function<void()> closeCb;               // the level continuation; runs once, after the close

    // timings, seconds
    static constexpr float kSoundDelay = 0.5f;
    static constexpr float kRefreshTime = 0.3f;
    static constexpr float kHidScale = 0.7f;    // an opened chest in the row
    static constexpr float kMoveTime = 0.5f;    // to openP
    static constexpr float kOpenWait = 0.5f;    // at openP before the lid opens
    static constexpr float kRevealStep = 0.3f;  // lid open → glow and reward panel → sparkles
    static constexpr float kHideTime = 0.2f;    // the other chests, title and continue shrink

    static constexpr const char* kClosedSprite = "Sprites/chest_closed";
    static constexpr const char* kOpenSprite = "Sprites/chest_open";

    bool Init(const UIParams& param) override;  // param[0]: the continuation (a callback)
    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void RefreshAll();
    void OpenAnction(engine::GameObject* btn);  // opens the chest whose button btn is
    void CloseAni(std::function<void()> cb) override;  // once per panel; a later call only logs

    [[nodiscard]] int IndexOfButton(const engine::GameObject* btn) const;  // −1: not a chest button

    std::string_view TypeName() const override { return "UIBonus_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void OnRewardBack(int index);  // the reward panel's return step
    void RequestAdOpen(engine::GameObject* btn);
    void Leave();  // the exit, then the continuation
    void ShowGraphicChild(int chest, int child, bool show);
    [[nodiscard]] engine::Transform* Graphic(int chest) const;

    bool isClosing_ = false;  // the exit has started: no chest opens and no second exit starts
};
