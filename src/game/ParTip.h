#pragma once
// A one-time card that says what the swipe caption's pictures mean: the first time the caption is seen (the maze
// on screen with nothing over it) every row shows; the first time a crown appears, the crown's row alone. Each
// shows for a few seconds, once per player (kept in the preference store), and goes early when a panel comes over
// the maze or another level is built. Sits on a node under the caption with the two cards as children.
// Relies on Update (watching the caption and the maze).

#include <string>

#include "engine/Behaviour.h"

class ParTip final : public engine::Behaviour {
public:
    enum class Shown { None, Intro, Crown };
    [[nodiscard]] Shown Showing() const { return shown_; }
    [[nodiscard]] static std::string_view ToString(Shown shown);  // "none", "intro", "crown"

    static constexpr const char* kIntroSeenKey = "ParTipSeen";    // 1 once the intro was shown
    static constexpr const char* kCrownSeenKey = "CrownTipSeen";  // 1 once the crown row was shown

    // fields
    std::string introPath = "intro";  // the card with every row
    std::string crownPath = "crown";  // the card with the crown's row
    float showSeconds = 8.0f;         // unscaled
    float crownSeconds = 4.0f;        // unscaled; the level ends under it

    // lifecycle
    void Awake() override;
    void Update() override;
    std::string_view TypeName() const override { return "ParTip"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void Show(Shown what);
    void Hide();
    [[nodiscard]] static bool IsMazeInView();

    [[nodiscard]] engine::GameObject* Card(Shown what) const;

    engine::Ref<engine::GameObject> intro_;
    engine::Ref<engine::GameObject> crown_;
    Shown shown_ = Shown::None;
    double shownAt_ = 0.0;   // unscaled seconds
    int shownForLoad_ = -1;  // GameManager::LoadCount() at Show
};
