#pragma once
// The pop-up panel base. Entrance (OnEnter → OpenAni): the backdrop fades in, the title drops in from 2.5×,
// the body pops from small with an elastic ease, the action buttons grow in one after the other. Exit
// (CloseAni): the body shrinks with a back ease, the panel fades out, and after 0.45 s it closes itself
// through UIManager. Each holds one count of isPlayAnction: the entrance until the title has landed, the exit
// until the close. Every field may be left empty; its step is then skipped and later steps move forward.
// Also carries the level-progress bar (thirds of a bar, full every third level; RunLoad adds one third).
// Fields are node paths from the panel root, found in Awake (or by the first entrance).

#include <string>

#include "engine/tween/Tween.h"
#include "ui/UIBase.h"

namespace engine {
class Image;
}

class UIBaseAni_Rs : public UIBase {
public:
    // template fields
    engine::Ref<engine::Transform> content;      // the body
    engine::Ref<engine::Transform> title;        // the title strip
    engine::Ref<engine::Image> mask;             // full-screen backdrop
    engine::Ref<engine::Transform> doubleBtn;    // main action button
    engine::Ref<engine::Transform> nothanksBtn;  // secondary button
    engine::Ref<engine::GameObject> liZi;        // holder of particle systems whose tint fades with the pop-up
    engine::Ref<engine::Transform> loadTrans;    // level-progress indicator: child 1 animation, child 2 text
    engine::Ref<engine::Image> loadBar;          // its filled bar

    void OnEnter() override;                          // UIBase::OnEnter, then OpenAni without callback
    virtual void OpenAni(std::function<void()> cb);   // cb once the action button has grown in
    virtual void CloseAni(std::function<void()> cb);  // closes through UIManager at the end, then cb
    void RunLoad();                                   // the bar one third forward; needs loadTrans and loadBar

    // timings of the entrance and exit, seconds
    static constexpr float kMaskAlpha = 0.9f;
    static constexpr float kMaskFade = 0.5f;
    static constexpr float kParticleAlpha = 100.0f / 255.0f;
    static constexpr float kTitleScale = 2.5f;
    static constexpr float kTitleTime = 0.6f;
    static constexpr float kContentStart = 0.4f;
    static constexpr float kContentTime = 1.0f;
    static constexpr float kButtonTime = 1.2f;
    static constexpr float kLoadTime = 1.2f;
    static constexpr float kExitFadeDelay = 0.2f;
    static constexpr float kExitFade = 0.2f;
    static constexpr float kExitArrListDelay = 0.3f;
    static constexpr float kExitContentScale = 0.3f;
    static constexpr float kExitContentTime = 0.4f;
    static constexpr float kExitBackOvershoot = 0.8f;
    static constexpr float kExitCloseDelay = 0.45f;
    static constexpr float kRunLoadTime = 0.5f;

    std::string_view TypeName() const override { return "UIBaseAni_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void FadeParticles(float from, float to, float duration, bool setStart);
    void ShowLoad(float fill);
    int Level() const;
};
