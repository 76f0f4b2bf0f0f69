#pragma once
// The rating pop-up: five star buttons (all named "starGray", child 0 the lit star) chosen once per opening;
// five stars offer the store's rating page, fewer a feedback e-mail. The close button grows in 5 s after
// opening, or at once after fewer than five stars. A flying gift holds still while the prompt is open, as it
// would otherwise spend most of its flight unseen behind it. Relies on Awake (fields by path), OnEnter, OnExit
// and OnDestroy (the gift flies on however the prompt goes).

#include <string>
#include <vector>

#include "ui/UIBaseAni_Rs.h"

class UIFiveStar_Rs final : public UIBaseAni_Rs {
public:
    // template fields (node paths)
    std::vector<engine::Ref<engine::GameObject>> arrStar;  // five star buttons in order
    engine::Ref<engine::GameObject> whatDoYou;             // the question
    engine::Ref<engine::GameObject> wouldYouLick;          // shown after five stars
    engine::Ref<engine::GameObject> btnFeedbackText;       // shown after fewer stars
    engine::Ref<engine::GameObject> btnEvaluateUs;
    engine::Ref<engine::GameObject> btnFeedback;
    engine::Ref<engine::Transform> btnClose;
    bool hasUse = false;  // a star was chosen in this opening

    static constexpr float kCloseDelay = 5.0f;    // seconds before the close button grows in
    static constexpr float kGrowTime = 0.5f;      // seconds, out-back
    static constexpr float kStarStagger = 0.05f;  // seconds between two stars

    void OnEnter() override;
    void OnExit() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void LightStars(int k);  // stars 0..k lit (−1: none); 4 offers the rating, 0..3 the feedback

    void Awake() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "UIFiveStar_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void GrowClose();
    void ResumeGift();  // only a flight this prompt paused

    bool hasPausedGift_ = false;

    struct Paths {
        std::vector<std::string> arrStar;
    } paths_;
};
