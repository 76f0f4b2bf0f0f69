#pragma once
// Base of every behaviour with buttons (panels and list items). A button press becomes a named command,
// MyClick(name of the button object), after a short press animation; presses are dropped while the click
// cooldown runs, while any panel animation is counted in isPlayAnction, or while this behaviour's own press
// animation runs. Also the helpers panels share: greying, delayed calls, a counting number, the notch shift,
// and the per-behaviour hold on the isPlayAnction counter that every animation uses.
// The nodes a behaviour names in its template are listed in its Visit through nodes_ and found in Awake.
// Relies on Awake (nodes_), routines (SetDelay) and OnDisable/OnDestroy (drops its holds, so no exit path leaves the
// counter up).

#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/ProcessState.h"
#include "engine/tween/Tween.h"
#include "ui/NodeFields.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

class BaseUI : public engine::Behaviour {
public:
    // buttons (targets of the templates' onClick bindings; the button object's name is its tag)
    void OnClick(engine::GameObject* obj);           // guarded, animated, then MyClick and the click sound
    void OnClickNoAnction(engine::GameObject* obj);  // guarded, at once
    void ClickByName(const std::string& btnTag);     // MyClick(btnTag, nullptr): no guards, animation or sound
    virtual void MyClick(const std::string& btnTag, engine::GameObject* obj);  // base: logs "点击了" + tag + "未处理"

    bool uiBtnIsPrass = false;   // a press animation of this behaviour is running
    float clickCooldown = 0.0f;  // = 0; seconds of GameManagerZL_Rs.interval a passed press starts (template)

    // helpers
    void SetState(engine::Transform* btn, bool isGray, bool isText);        // greys images (and texts) below btn
    std::string SetDelay(std::function<void()> callback, float delayTime);  // game time; returns the routine name
    engine::Tween JumpScoreEffect(engine::Text* text, float fromScor, float toScore, float time, float delayTime,
                                  std::function<void()> cb, std::function<void(float)> upCb);
    void ShiPeiNotchScreen(engine::RectTransform* node);  // moves node down by half the notch height

    // isPlayAnction holds: each raise is lowered once, by the animation or at the latest when this
    // behaviour is disabled or destroyed
    void RaiseAnction();
    void LowerAnction();  // no-op when this behaviour holds nothing
    [[nodiscard]] int AnctionHolds() const { return holds_; }

    // a panel sound by its MusicEnum name: through effectPlayer when one is installed, else the audio front
    // end (which honours the sound switch), else straight to the audio output (tests, tools)
    static inline std::function<void(std::string_view)> effectPlayer;
    static void PlayEffect(std::string_view musicName);

    static constexpr float kPressScale = 0.94f;  // of the button's own scale
    static constexpr float kPressHalf = 0.1f;    // seconds down, then as long back

    [[nodiscard]] const NodeFields& Nodes() const { return nodes_; }  // template node paths (tests, tools)
    void Awake() override;                                            // fills the Refs listed in nodes_
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "BaseUI"; }
    void Visit(engine::FieldVisitor& v) override;

protected:
    void FindNodes() { nodes_.Find(transform()); }  // for steps that may run before Awake (Init, OpenAni)
    NodeFields nodes_;                              // template node paths of this behaviour and its bases

private:
    [[nodiscard]] bool PassesGuards() const;
    void AfterPress(engine::GameObject* obj);
    void ReleaseAllHolds();
    engine::Routine DelayRoutine(std::function<void()> callback, float delayTime);

    int holds_ = 0;
    const void* heldOn_ = nullptr;  // the state manager the holds were raised on
    int nextDelay_ = 0;
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kBaseUIRegistered =
    engine::ProcessState::Register("BaseUI", engine::ResetStage::Services, [] { BaseUI::effectPlayer = nullptr; });
