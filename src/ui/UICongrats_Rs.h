#pragma once
// The reward of one opened bonus chest: a coin amount, a doubled level payment of diamonds and one portion of
// skin pieces per chosen game. The amounts are worked out on entry and all of them are credited on "btnClaim"
// (coins and diamonds through the overlay's bursts); a panel closed or destroyed before the claim credits
// them at once and still runs its return step, so no reward is lost and the chests can go on. Relies on Awake (fields
// by path), Init (the return step), OnEnter and OnDestroy.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/UIBaseAni_Rs.h"

namespace engine {
class Text;
}

class UICongrats_Rs final : public UIBaseAni_Rs {
public:
    // template fields (node paths)
    engine::Ref<engine::Text> jinBiText;                   // the coin amount
    engine::Ref<engine::Text> zuanShiText;                 // the diamond amount
    engine::Ref<engine::Transform> flyFromP;               // where the reward icons fly in from
    std::vector<engine::Ref<engine::Transform>> arrFlyNode;  // 0 the coin icon, 1 the diamond icon; child "count"
    std::vector<engine::Ref<engine::Transform>> arrCard;     // the piece cards, one per chosen game

    // run-time state
    std::string skinUrl = "UIRes/WZRes/pieces/";  // folder of the piece pictures
    float addJinBi = 0.0f;                        // coins of this reward
    float addZuanShi = 0.0f;                      // diamonds of this reward
    std::function<void()> closCb;                 // the return step after the claim; runs once

    // timings, seconds
    static constexpr float kFlyTime = 0.35f;
    static constexpr float kFlyStagger = 0.05f;
    static constexpr float kFlyOvershoot = 3.0f;
    static constexpr float kCountDelay = 0.2f;
    static constexpr float kCountGrow = 0.1f;
    static constexpr float kJumpTime = 0.5f;
    static constexpr float kCoinJumpDelay = 0.4f;
    static constexpr float kDiamondJumpDelay = 0.8f;

    bool Init(const UIParams& param) override;  // param[0]: the return step (a callback)
    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void RefreshAll();    // amounts, cards and piece portions
    void StartAnction();  // the icons fly in and the amounts count up
    void CloseAni(std::function<void()> cb) override;  // once per panel; a later call only logs

    [[nodiscard]] bool HasPaid() const { return isPaid_; }
    [[nodiscard]] const std::vector<std::pair<std::string, float>>& Pieces() const { return pieces_; }

    void OnDestroy() override;
    std::string_view TypeName() const override { return "UICongrats_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void Claim();
    void CreditPieces();
    void FinishClaim();

    std::vector<std::pair<std::string, float>> pieces_;  // skin title → pieces of this reward
    bool isPaid_ = false;     // the claim has credited (or started crediting) everything
    bool isClosing_ = false;  // the exit has started
};
