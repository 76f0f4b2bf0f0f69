#pragma once
// The game screen's guide hand: a hand sweeping along a trail in the direction of the first swipe of a shortest
// solution from the cell the ball rests on, so the swipe it shows always moves the ball. The trail turns with the
// direction; the hand stays upright and slides along it. Hidden children while nothing can be shown (no floor left,
// no proven answer). Sits on the GuideHand node, which the level flow shows and the first press hides.
// Relies on OnEnable (a fresh answer each time it is shown) and Update (answer per level build and ball cell,
// sweep in unscaled time).

#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/LevelHint.h"
#include "game/LevelPar.h"

class SwipeHand final : public engine::Behaviour {
public:
    // What the hand shows now: kind Swipe with its direction, or None while it is hidden or has no answer.
    [[nodiscard]] HintAnswer Shown() const;

    // fields
    std::string handPath = "Hand";    // child with the hand image, kept upright
    std::string trailPath = "Trail";  // child with the trail image (pointing right at rotation 0)
    float reach = 90.0f;              // canvas units from the node's centre to either end of the sweep
    float sweepSeconds = 1.2f;        // one sweep, unscaled: the hand also shows while a panel pauses time

    // lifecycle
    void OnEnable() override;
    void Update() override;
    std::string_view TypeName() const override { return "SwipeHand"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void Refresh();  // a new answer when the level or the ball's cell changed
    void Place();

    std::optional<LevelPar> table_;  // read at the first answer: the node starts hidden
    engine::Ref<engine::GameObject> hand_;
    engine::Ref<engine::GameObject> trail_;
    HintAnswer answer_{};
    int answeredForLoad_ = -1;  // GameManager::LoadCount() of the answer
    int ballX_ = -1;            // ball cell of the answer
    int ballY_ = -1;
    double sweepStart_ = 0.0;  // unscaled seconds at the answer
};
