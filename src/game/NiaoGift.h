#pragma once
// The gift bird: flies across an area while its root turns slowly; touching it opens the bird-gift panel.
// Relies on Update (turning) and tweens on the bird (niao, the root's child).

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/tween/Sequence.h"

class NiaoGift final : public engine::Behaviour {
public:
    void RefreshSet(engine::Vec3 size);  // starts a flight across an area of that size
    void OnPointerEnterGift();           // opens UIGift2_Rs and hides the bird
    void CloseGift();                    // deactivates the root
    void PauseMove();
    void RestoreMove();

    float rotateX = 0.0f;  // degrees, the root's turn about the vertical axis
    engine::Ref<engine::Transform> niao;
    bool isRun = false;
    bool isPause = false;

    static constexpr float kTurnSpeed = 30.0f;  // degrees per second
    static constexpr float kRiseSeconds = 60.0f;
    static constexpr float kLeaveSeconds = 5.0f;

    void Awake() override;
    void Update() override;
    std::string_view TypeName() const override { return "NiaoGift"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    std::string niaoPath_ = "niao";
    engine::Sequence flight_;
};
