#pragma once
// The gift panel: a chest that opens on a share of the diamonds still missing to the redeem target. The amount
// is fixed when the panel opens. A player's first two gifts are free ("btnClaim"); later ones cost a rewarded
// advert ("btnAdClaim") and may be declined ("btnClose"). It pays once, through the reward overlay's burst, and
// then exits; the exit runs once. Relies on Awake (fields by path), OnEnter and delayed calls that die with it.

#include <string>

#include "ui/UIBaseAni_Rs.h"

namespace engine {
class SkeletalAnimation;
class Text;
}  // namespace engine

class UIGift2_Rs final : public UIBaseAni_Rs {
public:
    // timings of the entrance, seconds from OnEnter
    static constexpr float kSoundDelay = 0.5f;
    static constexpr float kCountDelay = 2.0f;  // the amount grows in after the chest has opened
    static constexpr float kCountGrow = 0.3f;
    static constexpr float kChestDelay = 0.6f;  // the opening animation starts
    static constexpr float kChestShow = 0.7f;   // the chest appears
    static constexpr float kYanShow = 0.9f;     // the decoration of the open chest appears

    // template fields (node paths)
    engine::Ref<engine::Text> willGetText;            // "+" and the amount
    engine::Ref<engine::SkeletalAnimation> baoXiang;  // the chest: "animation" once, then "animation2" looping
    engine::Ref<engine::Transform> zuanShiP;          // where the diamonds fly from
    engine::Ref<engine::Transform> countNode;         // holder of the amount
    engine::Ref<engine::Transform> btnAdClaim;        // claim through an advert
    engine::Ref<engine::Transform> btnClaim;          // free claim
    engine::Ref<engine::GameObject> yan;              // shown once the chest has opened

    // run-time
    float willGet = 0.0f;  // the amount on offer, fixed at opening

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void CloseAni(std::function<void()> cb) override;  // once per panel; a later call only logs

    [[nodiscard]] bool IsFree() const { return isFree_; }
    [[nodiscard]] bool HasPaid() const { return isPaid_; }

    std::string_view TypeName() const override { return "UIGift2_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void PlayChest();
    void RequestAdClaim();
    // Credits willGet with the burst and exits after it; a free claim then counts as one of the free gifts.
    void Pay(bool isFreeClaim);
    void SetButtonsPressable(bool pressable);

    bool isFree_ = false;
    bool isPaid_ = false;
    bool isClosing_ = false;
};
