#pragma once
// The panel over the maze while a level is played: restart, skip by rewarded advert, settings and vibration
// buttons, the level label, the guide hand, and the tester's level choice, next level and data wipe. Its button
// handlers drive the level controller. One instance (Instance), opened once after loading and kept.
// Fields are node paths from the panel root, resolved in Awake. Relies on Awake, Update (a store that cannot save
// tells the player once), OnDestroy.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Broadcast.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace engine {
class ParticleSystem;
class InputField;
}  // namespace engine

class GameScene final : public UIBase {
public:
    [[nodiscard]] static GameScene* Instance() { return instance_; }

    // actions
    void RestartGame();
    void SkipLevel();
    void ChooseLevel();    // test: the level number typed in InputText
    void TextNextLevel();  // test
    void ResetData();      // test: wipes the preference store and the record in memory
    void OpenSetup();      // the settings panel; the ball waits until it closes
    void OpenDaily();      // the daily level's card; the ball waits until it closes
    void ShakeTime();      // 30 ms when ShakeState
    void OpenShakeBtn();   // 30 ms when DefaultShakeState is off
    void SwitchShake();    // the vibration button: flips the player's TapEnabled and its icon
    void ChooseSkin() {}   // no action

    // The record in memory back to a fresh one, balances shown anew (the data wipe, behind its transition).
    static void ForgetRecord();

    // what the level controller shows
    void SetRestartVisible(bool visible);
    void SetSkipVisible(bool visible);
    void SlideInSkip();  // shows the skip button and moves it to (360, 75) in 0.5 s, out-back
    void ShowGuideHand();
    void HideGuideHand();
    void SetLevelNumber(int finalLevelId);  // the label: localised "LEVEL" + two spaces + number
    void SetDailyCaption();                 // the label during a daily: localised "DAILY"
    // (either caption is redone on every language change)
    void PlayFireworks(bool play);  // play, or clear both firework systems

    // whether text is a whole level number (1 or more); the number - 1 is the level index
    [[nodiscard]] static std::optional<int> ParseLevelChoice(std::string_view text);

    // scene references
    engine::Ref<engine::ParticleSystem> lihua, lihua2;
    engine::Ref<engine::GameObject> BackGround, SetupBtn, RestartBtn, SkipBtn, ResetDataBtn, ChooseLevelBtn, InputText,
        NextLevelBtn, LevelText, GuideHand, ChooseSkinBtn, ShakeBtn;
    engine::Ref<engine::Text> LevelId;
    engine::Ref<engine::Transform> topNode;

    bool BGMState = true;
    bool VoiceState = true;
    bool ShakeState = true;
    bool DefaultShakeState = false;

    static constexpr engine::Vec2 kSkipShown{360.0f, 75.0f};
    static constexpr float kSkipAwayX = 900.0f;  // off the right edge

    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void OnEnter() override;
    void Awake() override;
    void Update() override;  // the save notice, once a run
    void OnDestroy() override;
    std::string_view TypeName() const override { return "GameScene"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    template <class Panel>
    void HoldBallWhileOpen(EUITYPE type);
    static void GiveBallBackAfterSetup();  // unless the level is won or a transition runs
    void ShowLevelCaption();               // from levelShown_ in the current language
    [[nodiscard]] static bool IsTransitionRunning();
    void Bind();
    void RefreshShakeIcon();
    engine::GameObject* Node(const std::string& path) const;

    static inline GameScene* instance_ = nullptr;
    std::optional<int> levelShown_;     // the caption's number; none before the first level and in a daily
    GF::CallBack<> relocalizeCaption_;  // on the language-change bus while the panel lives
    bool listensForLanguage_ = false;
    bool saveNoticeShown_ = false;  // "Progress cannot be saved" was shown this run
    std::string shakeOnSprite_ = "Sprites/icon_vibrate_on";
    std::string shakeOffSprite_ = "Sprites/icon_vibrate_off";
};
