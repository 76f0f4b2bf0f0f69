#pragma once
// The diamond draw after a won level: the level payment on offer, a spin of a nine-cell multiplier strip (free
// for a player's first three spins, then a rewarded advert), or the plain payment. It pays once, then exits and
// hands the level flow back through the continuation, which runs once.
// Relies on Awake (fields by path), Init (the continuation), OnEnter and routines (delays, tweens).

#include <array>
#include <functional>
#include <string>

#include "ui/UIBaseAni_Rs.h"

namespace engine {
class Text;
}

class UIDiamondMore_Rs final : public UIBaseAni_Rs {
public:
    // fixed tables; position i of each belongs together (cells of the strip in this order)
    static constexpr std::array<float, 9> config = {1.1f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 7.0f, 10.0f};
    static constexpr std::array<float, 9> ratConfig = {2, 4, 6, 6, 8, 3, 1, 0, 0};
    static constexpr std::array<float, 9> hidTime = {1.5f, 1.5f, 1.7f, 1.7f, 1.8f, 1.8f, 1.8f, 1.8f, 1.8f};
    static constexpr int turns = 5;           // whole turns of the strip before it stops
    static constexpr float kRollTime = 3.0f;  // seconds, out-back
    static constexpr float kRollOvershoot = 0.1f;
    static constexpr float kCellOffset = 0.5f / 9.0f;  // brings a cell's centre under the pointer
    static constexpr float kBadgeDelay = 0.4f;
    static constexpr float kBadgeTime = 0.5f;
    static constexpr float kCountTime = 0.5f;

    // template fields (node paths)
    engine::Ref<engine::Transform> chouJiangBtn;      // "btnAdMore"
    engine::Ref<engine::Transform> chouJiangBtnFree;  // "btnMore"
    engine::Ref<engine::Transform> closeBtn;          // "btnNoThanks"
    engine::Ref<engine::Transform> zuanShiNode;       // where the diamonds fly from
    engine::Ref<engine::Text> willGetText;
    engine::Ref<engine::Transform> rollBar;    // the strip: its cells scroll under a fixed window
    engine::Ref<engine::GameObject> oneNode;   // shown only on the smallest multiplier
    engine::Ref<engine::Transform> fanBeiImg;  // the multiplier badge; its first Text shows "x" + multiplier
    float rollCellWidth = 200.0f;              // = 200; template units of one strip cell

    // run-time
    std::function<void()> closeCb;
    float willGet = 0.0f;
    int toIndex = 0;
    float rollValue = 0.0f;  // strip position in turns (the fractional part places it)
    bool isSpun = false;     // a spin started; later answers and presses are dropped
    bool isPaid = false;     // the payment happened

    // The drawn position for r in [0, sum of ratConfig]: the first whose running total is at least r.
    [[nodiscard]] static int DrawIndex(float r);
    // What the player sees and gets for amount × multiplier: rounded to the shown decimals.
    [[nodiscard]] static float ShownProduct(float amount, float multiplier);

    bool Init(const UIParams& param) override;
    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void ChouJiang();
    void GetReward(bool isGetMore);

    // Fills WZManage_Rs's draw hook: OnGameOver opens this panel with its continuation.
    static void ConnectEconomy();

    void OnDestroy() override;
    std::string_view TypeName() const override { return "UIDiamondMore_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void Run();
    void PlaceRoll();
    void ShowFanBeiImg(std::function<void()> cb);
    void CommitPending();  // the offer's record changes, applied when the draw pays
    void SetButtonsPressable(bool pressable);
    void GreyButtons(bool grey);
    void ResumeGift();  // the flying gift this draw paused flies on

    bool hasPending_ = false;
    bool pendingFirst_ = false;
    int pendingBaoLiu_ = 0;
    bool hasPausedGift_ = false;
};
