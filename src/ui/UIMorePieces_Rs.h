#pragma once
// The more-pieces pop-up a skin card opens: the skin's piece picture, the portion drawn at opening and a
// rewarded advert that credits it. Runs its own entrance (title drops in, the grade burst lights, the buttons
// and the portion grow in) instead of the base one; the base exit closes it, and then the card refreshes.
// Relies on Awake (fields by path), Init (the skin's title and the card's refresh), OnEnter and a routine.

#include <functional>
#include <string>
#include <vector>

#include "core/UIConfigData.h"
#include "engine/Routine.h"
#include "ui/UIBaseAni_Rs.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIMorePieces_Rs final : public UIBaseAni_Rs {
public:
    static constexpr const char* skinUrl = "UIRes/WZRes/pieces/";  // folder of the piece pictures
    // entrance timings, seconds
    static constexpr float kSoundDelay = 0.5f;
    static constexpr float kTitleScale = 1.5f;
    static constexpr float kStepTime = 0.3f;
    static constexpr float kEffectWait = 0.15f;

    [[nodiscard]] static int GradeIndex(std::string_view grade);  // "S" 0, "A" 1, anything else 2

    // template fields (node paths)
    engine::Ref<engine::Transform> titleTra;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> antiTitleText;
    engine::Ref<engine::Transform> confirmBtn;                // "btnClaim"
    engine::Ref<engine::Transform> cancelBtn;                 // "btnClose"
    std::vector<engine::Ref<engine::GameObject>> turnEffect;  // grade bursts S, A, B
    engine::Ref<engine::Image> ShowImg;                       // the piece picture
    engine::Ref<engine::Transform> debrisTra;
    engine::Ref<engine::Text> debrisText;  // the portion

    // run-time
    SkinExchangeChild data;         // the skin's row
    float willGet = 0.0f;           // the portion on offer, drawn at opening
    std::function<void()> closeCb;  // after the exit of a paid advert (the card refreshes)
    bool isPaid = false;            // the advert paid; later answers are dropped

    bool Init(const UIParams& param) override;  // refuses a title without a row
    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void GetReward();  // credits willGet to the skin, then the exit and closeCb
    // The rewarded advert's answer for the pop-up that asked: credits through it, or logs and drops it when that
    // pop-up is gone or has paid (the pieces belonged to its offer).
    static void OnAdvertReward(const engine::Ref<UIMorePieces_Rs>& panel, const std::string& skin);

    std::string_view TypeName() const override { return "UIMorePieces_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    engine::Routine Entrance();

    bool isClosing_ = false;  // an exit runs
};
