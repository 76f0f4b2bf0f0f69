#pragma once
// The flying gift of every third level: a gift that drifts down the screen for 11 s while it zigzags from side
// to side, its picture turned to face the way it flies. Tapping it opens the gift panel; otherwise it leaves the
// screen unclaimed. The draw panel pauses the flight while it is open; the economy switching off closes it.
// Relies on Awake (fields by path), OnEnter (starts the flight) and tweens that die with the panel's nodes.

#include <string>

#include "engine/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "ui/UIBase.h"

class UIGift_Rs final : public UIBase {
public:
    // timings of the flight, seconds; the two motions both last kFlightTime
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kFlightTime = 11.0f;                       // vertical drift, linear
    static constexpr float kLegTimes[3] = {3.0f, 3.0f, 5.0f};         // horizontal legs, linear; they add up to 11
    static constexpr float kTurnTime = 0.5f;                          // the picture turns after each leg
    static constexpr engine::Vec3 kFaceFirst{0.0f, -66.0f, 20.0f};    // Euler degrees: legs 1 and 3
    static constexpr engine::Vec3 kFaceSecond{0.0f, 114.0f, -20.0f};  // leg 2 (the picture mirrored)

    // template fields (node paths; world positions of the four points are used)
    engine::Ref<engine::Transform> niaoNode;       // the flying gift; its button sends "niao"
    engine::Ref<engine::Transform> niaoNodeChild;  // the gift's picture, turned to face the flight
    engine::Ref<engine::Transform> startP;         // where the flight starts
    engine::Ref<engine::Transform> endP;           // first turning point (its x)
    engine::Ref<engine::Transform> rightPos;       // second turning point (its x)
    engine::Ref<engine::Transform> endPOut;        // exit point off screen (its x and y)

    // run-time
    engine::Sequence mySequence;  // the horizontal legs and turns

    // The flying gift the panel manager shows, or none.
    [[nodiscard]] static UIGift_Rs* Opened();
    // Fills WZManage_Rs's hook that closes the gift when the economy switches off.
    static void ConnectEconomy();

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;  // "niao": the gift panel
    void CloseGift();    // stops the flight and closes the panel; a second call does nothing
    void PauseMove();    // freezes both motions where they are (also before the flight has started)
    void RestoreMove();  // resumes both from there; does nothing unless paused
    [[nodiscard]] bool IsPaused() const { return isPaused_; }
    [[nodiscard]] bool IsFlying() const { return isFlying_; }  // the flight started and was not closed

    void OnDestroy() override;
    std::string_view TypeName() const override { return "UIGift_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void StartMove();

    engine::Tween drift_;  // the vertical move on niaoNode
    bool isPaused_ = false;
    bool isFlying_ = false;
    bool isClosed_ = false;
};
