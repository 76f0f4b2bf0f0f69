#pragma once
// The solver hint on the game screen: H (Y on a pad) shows an arrow bobbing out of the ball along the next swipe
// of a shortest solution, or over the restart button when the level can no longer be finished. It never moves the
// ball; the arrow goes when the ball moves or the level changes. Sits on an always-active node of the game panel
// with the arrow image as a child. Relies on Awake (arrow by path, the par table) and Update (keys, following the
// ball).

#include <string>

#include "engine/Behaviour.h"
#include "game/LevelHint.h"
#include "game/LevelPar.h"

class HintArrow final : public engine::Behaviour {
public:
    // hint
    void Show();  // asks the solver about the state on screen now
    void Hide();
    [[nodiscard]] HintAnswer Shown() const { return shown_; }  // kind None while no arrow is up

    // fields
    std::string arrowPath = "Arrow";  // child node with the arrow image (pointing right at rotation 0)
    float gap = 70.0f;                // canvas units from the ball's centre to the arrow's
    float restartGap = 140.0f;        // canvas units from the restart button's centre to the arrow's
    float bob = 22.0f;                // canvas units the arrow travels out and back
    float bobSeconds = 0.7f;          // one out-and-back, unscaled: the hint also shows while a panel pauses time

    // lifecycle
    void Awake() override;
    void Update() override;
    std::string_view TypeName() const override { return "HintArrow"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    [[nodiscard]] bool IsAsked() const;  // the hint key went down while the maze takes input
    [[nodiscard]] bool IsStale() const;  // the ball moved or another level was built since Show
    void Place();

    LevelPar table_;  // read in Awake: shortest solutions answer hints along them at once
    engine::Ref<engine::GameObject> arrow_;
    HintAnswer shown_{};
    int shownForLoad_ = -1;  // GameManager::LoadCount() at Show
    double shownAt_ = 0.0;   // unscaled seconds at Show
    int ballX_ = 0;          // ball cell at Show
    int ballY_ = 0;
};
