#include "game/GameScene.h"

#include <charconv>

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/LocalManage_Rs.h"
#include "core/Vibration.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/GameManager.h"
#include "game/PlayerMove.h"
#include "game/UIDaily_Rs.h"
#include "sdk/AdsType.h"
#include "sdk/SDKManager.h"
#include "text/Localization.h"
#include "text/LocalizationEvent.h"
#include "text/LocalizationText.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIManager.h"
#include "ui/UISet_Rs.h"

namespace {

// A reference that is unset or whose object is gone is passed over, so callers needn't check their
// nodes.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

void StoreSceneLevel(int level) {
    if (App_Rs::LocalManage_Rs != nullptr)
        App_Rs::LocalManage_Rs->WriteLevel(level);
    else
        engine::PlayerPrefs::SetInt("Level", level);
}

engine::ParticleSystem* FindParticlesUnder(engine::Transform& node, std::string_view name) {
    if (node.name() == name)
        if (auto* p = node.gameObject()->GetComponent<engine::ParticleSystem>()) return p;
    for (int i = 0; i < node.childCount(); ++i)
        if (engine::ParticleSystem* p = FindParticlesUnder(*node.GetChild(i), name)) return p;
    return nullptr;
}

// The scene places its effects where they read best (the fireworks ride on the camera), so they are looked up
// by name at any depth.
engine::ParticleSystem* FindSceneParticles(const char* name) {
    for (engine::GameObject* root : engine::World::Get().Roots())
        if (engine::ParticleSystem* p = FindParticlesUnder(*root->transform(), name)) return p;
    engine::Debug::LogWarning(std::string("UI: GameScene found no particle system '") + name + "' in the scene");
    return nullptr;
}

}  // namespace

void GameScene::Awake() {
    UIBase::Awake();
    instance_ = this;
    Bind();
    relocalizeCaption_ = GF::CallBack<>(this, &GameScene::ShowLevelCaption);
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, relocalizeCaption_);
    listensForLanguage_ = Localization::isOpen;
}

void GameScene::OnDestroy() {
    if (listensForLanguage_) {
        listensForLanguage_ = false;
        try {
            LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, relocalizeCaption_);
        } catch (const LocalizationEventException&) {
            // Already gone (the bus was cleared): nothing left to remove.
        }
    }
    if (instance_ == this) instance_ = nullptr;
    UIBase::OnDestroy();
}

// A missing node is logged and returned as null, so a screen with a part left out still opens and
// only that part does nothing.
engine::GameObject* GameScene::Node(const std::string& path) const {
    engine::Transform* t = transform()->Find(path);
    if (t == nullptr) engine::Debug::LogWarning("UI: GameScene has no node '" + path + "'");
    return t != nullptr ? t->gameObject() : nullptr;
}

void GameScene::Bind() {
    BackGround = Node("BackGround");
    topNode = Node("topNode") != nullptr ? Node("topNode")->transform() : nullptr;
    LevelText = Node("topNode/LevelText");
    if (engine::GameObject* label = Node("topNode/LevelText/LevelId")) LevelId = label->GetComponent<engine::Text>();
    SetupBtn = Node("topNode/btnSet");
    ShakeBtn = Node("topNode/ShakeBtn");
    RestartBtn = Node("bottom/RestartBtn");
    SkipBtn = Node("bottom/SkipBtn");
    GuideHand = Node("GuideHand");
    InputText = Node("test/InputText");
    ChooseLevelBtn = Node("test/ChooseLevelBtn");
    NextLevelBtn = Node("test/NextLevelBtn");
    ResetDataBtn = Node("test/ResetDataBtn");
    ChooseSkinBtn = Node("test/ChooseSkinBtn");
    // The two particle systems are searched for from the scene's roots, not by a path under this
    // screen like the nodes above.
    lihua = FindSceneParticles("lihua");
    lihua2 = FindSceneParticles("lihua2");
}

void GameScene::Visit(engine::FieldVisitor& v) {
    UIBase::Visit(v);
    v.Field("shakeOnSprite", shakeOnSprite_);
    v.Field("shakeOffSprite", shakeOffSprite_);
}

void GameScene::OnEnter() {
    UIBase::OnEnter();
    // The tester's row (level choice, next level, wipe) shows with the tester's menu, never to a player.
    if (engine::GameObject* tests = Node("test")) tests->SetActive(WZManage_Rs::debugConfig.isTestForceBtn);
    // The notch adjustment needs a RectTransform; a top node of another kind keeps its place.
    if (engine::Transform* top = topNode.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(top)) ShiPeiNotchScreen(rect);
    // Run on each entry, so the icon matches the setting even if it was changed while the screen
    // was closed.
    RefreshShakeIcon();
}

// A read-only or full data folder lets the game play on with nothing saved; the log alone would leave the player
// to find out at the next start.
void GameScene::Update() {
    if (saveNoticeShown_ || !engine::PlayerPrefs::IsSavingBlocked()) return;
    UIEffect_Rs* effects = UIEffect_Rs::Opened();
    if (effects == nullptr) return;
    saveNoticeShown_ = true;
    effects->ShowStrTip("Progress cannot be saved");
}

void GameScene::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "SkipBtn") {
        SkipLevel();
    } else if (btnTag == "btnSet") {
        OpenSetup();
    } else if (btnTag == "btnDaily") {
        OpenDaily();
    } else if (btnTag == "ShakeBtn") {
        SwitchShake();
    } else if (btnTag == "ChooseSkinBtn") {
        ChooseSkin();
    } else {
        BaseUI::MyClick(btnTag, obj);
    }
}

// ---- actions -----------------------------------------------------------------------------------------------------

void GameScene::RestartGame() {
    // Both buttons go at once, before the transition covers the screen, which leaves no button for
    // a second press.
    SetActive(RestartBtn, false);
    SetActive(SkipBtn, false);
    GameManager* gm = GameManager::Instance();
    // Ends the offer at the press itself. An advert answering while the transition is still
    // closing is then already out of date.
    if (gm != nullptr) gm->StopSkip();
    if (AudioManager* audio = AudioManager::Instance()) audio->ClickButton();
    if (gm != nullptr) gm->RestartWait();
}

void GameScene::SkipLevel() {
    const engine::Ref<GameScene> self(this);
    const GameManager* pressed = GameManager::Instance();
    // The offer counter starts at 0 and counts up, so -1 matches no offer: a press made without a
    // manager is dropped even if one exists by the time the advert answers.
    const int offer = pressed != nullptr ? pressed->SkipOffer() : -1;
    // The answer may come much later, so the screen is held by a Ref and the manager is looked up
    // again. If the press was made at offer 7 and the level was restarted meanwhile, the counter
    // has moved on and the skip is dropped.
    GF::SDKManager::OnAdClick(GF::RewardAdsType::useTool, [self, offer] {
        GameScene* scene = self.Get();
        GameManager* gm = GameManager::Instance();
        if (scene == nullptr || gm == nullptr) return;
        if (gm->SkipOffer() != offer) {
            engine::Debug::LogWarning("LEVEL: a skip advert answered after its level ended or was skipped, dropped");
            return;
        }
        // Both skip routines end here: the 6-s offer must not slide the button back in, and a second press's
        // advert must not skip once more.
        gm->StopSkip();
        // Keeps the ball from finishing the level during the wait and the hand-over; the next
        // ReadLevel releases it.
        if (PlayerMove* ball = PlayerMove::Instance()) ball->isOperate = false;
        if (engine::GameObject* skip = scene->SkipBtn.Get())
            if (engine::RectTransform* rect = skip->rectTransform()) (void)engine::DOAnchorPosX(rect, kSkipAwayX, 0.5f);
        // Judged by the level being skipped, so skipping level 6 opens the bonus. It must be read
        // before the load changes RealLevelID.
        const bool isOpenBonus = gm->RealLevelID % 3 == 0;
        const engine::Ref<GameManager> manager(gm);
        // The closing callback reloads instead of calling AdvanceLevel: SkipWait has already moved
        // the index on, and a second step would jump over a level. The routine runs on this
        // screen, not on the manager.
        scene->StartCoroutine(gm->SkipWait([manager, isOpenBonus] {
            WZManage_Rs::OnGameOver(
                [manager] {
                    if (GameManager* g = manager.Get())
                        g->ChangeLevelBehindTransition([](GameManager& m) { m.ReadLevel(); });
                },
                isOpenBonus);
        }));
    });
}

std::optional<int> GameScene::ParseLevelChoice(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    // Accepts only text that is a number from end to end. "12a" stops before the end, " 12" fails
    // at the space, "0" and "-3" are below 1, and a number too large for int sets an error. The
    // largest int passes and becomes the last level index once 1 is taken off.
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (ec != std::errc{} || ptr != end || number < 1) return std::nullopt;
    return number;
}

void GameScene::ChooseLevel() {
    engine::GameObject* input = InputText.Get();
    auto* field = input != nullptr ? input->GetComponent<engine::InputField>() : nullptr;
    const std::string text = field != nullptr ? field->text() : std::string{};
    if (text.empty()) {
        engine::Debug::LogError("未输入");
        return;
    }
    const std::optional<int> number = ParseLevelChoice(text);
    if (!number) {
        engine::Debug::LogWarning("LEVEL: level choice '" + text + "' is not a level number (1 or more), ignored");
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    StoreSceneLevel(*number - 1);
    gm->ChangeLevelBehindTransition([](GameManager& m) { m.EnterGame(); });
}

void GameScene::TextNextLevel() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    if (engine::GameObject* ball = gm->Ball.Get()) ball->SetActive(false);
    gm->LevelID = GameManager::NextLevelIndex(gm->LevelID);
    StoreSceneLevel(gm->LevelID);
    gm->ChangeLevelBehindTransition([](GameManager& m) { m.ReadLevel(); });
}

void GameScene::ResetData() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    if (engine::GameObject* ball = gm->Ball.Get()) ball->SetActive(false);
    // The wipe waits until the screen is covered and runs as the load step. Stored data and the
    // record in memory must both be cleared before EnterGame, which then finds no level and starts
    // at index 0.
    gm->ChangeLevelBehindTransition([](GameManager& m) {
        engine::PlayerPrefs::DeleteAll();
        ForgetRecord();
        m.EnterGame();
    });
}

void GameScene::ForgetRecord() {
    // The record in memory is written back at the next pause or quit: left as it was, it would bring every
    // balance of the wiped store back.
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->gameData.Rest();
    WZManage_Rs::RefreshAllDiamondStr();
}

// A panel over the game screen holds the ball until it closes, however it closes. Only a ball that could move
// before the panel gets it back: a skip already under way keeps it locked. A second press while the panel is open
// keeps the first press's answer. A panel that did not open must not take the ball away: nothing would give it back.
template <class Panel>
void GameScene::HoldBallWhileOpen(EUITYPE type) {
    if (AudioManager* audio = AudioManager::Instance()) audio->ClickButton();
    UIManager* ui = UIManager::Instance();
    auto* panel = ui != nullptr ? dynamic_cast<Panel*>(ui->OpenUI(type)) : nullptr;
    if (panel == nullptr) return;
    PlayerMove* ball = PlayerMove::Instance();
    if (ball == nullptr) return;
    if (!panel->onClosed) {
        const bool couldMove = ball->isOperate;
        panel->onClosed = [couldMove] {
            if (couldMove) GiveBallBackAfterSetup();
        };
    }
    ball->isOperate = false;
}

void GameScene::OpenSetup() {
    HoldBallWhileOpen<UISet_Rs>(EUITYPE::UISet_Rs);
}

void GameScene::OpenDaily() {
    HoldBallWhileOpen<UIDaily_Rs>(EUITYPE::UIDaily_Rs);
}

// Asks for the cached transition panel, so the question itself doesn't open one. Without a UI
// manager no transition can be running.
bool GameScene::IsTransitionRunning() {
    const UIManager* ui = UIManager::Instance();
    return ui != nullptr && ui->UIHadInVisibleList(ui->CachedPanel(EUITYPE::UIGuoChang));
}

// Ball, manager and floor count are all read when the panel closes, because the level may have
// ended or been replaced since it was opened.
void GameScene::GiveBallBackAfterSetup() {
    PlayerMove* ball = PlayerMove::Instance();
    const GameManager* gm = GameManager::Instance();
    if (ball == nullptr || gm == nullptr) return;
    // A slide that finished under the panel may have won the level; the win flow owns the ball from there,
    // and a running transition hands it back itself when the next level is built.
    if (gm->map.Count(Map::kFloor) == 0 || IsTransitionRunning()) return;
    ball->isOperate = true;
}

void GameScene::ShakeTime() {
    if (ShakeState) GF::Vibration::Vibrate(AudioManage_Rs::kTapMilliseconds);
}

void GameScene::OpenShakeBtn() {
    if (!DefaultShakeState) GF::Vibration::Vibrate(AudioManage_Rs::kTapMilliseconds);
}

// The icon is refreshed last because it reads the setting that SwitchTap changes. MarkDirty comes
// after the change so that the new value is what gets saved.
void GameScene::SwitchShake() {
    if (App_Rs::AudioManage_Rs != nullptr) App_Rs::AudioManage_Rs->SwitchTap();
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->MarkDirty();
    RefreshShakeIcon();
}

void GameScene::RefreshShakeIcon() {
    engine::GameObject* btn = ShakeBtn.Get();
    if (btn == nullptr) return;
    engine::Transform* icon = btn->transform()->Find("Icon");
    auto* image = icon != nullptr ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
    // Without loaded game data the icon shows the setting as on.
    const bool on = App_Rs::gameData == nullptr || App_Rs::gameData->TapEnabled;
    if (image != nullptr) image->sprite = on ? shakeOnSprite_ : shakeOffSprite_;
}

// ---- what the level controller shows ------------------------------------------------------------------------------

void GameScene::SetRestartVisible(bool visible) {
    SetActive(RestartBtn, visible);
}

void GameScene::SetSkipVisible(bool visible) {
    SetActive(SkipBtn, visible);
}

void GameScene::SlideInSkip() {
    engine::GameObject* skip = SkipBtn.Get();
    if (skip == nullptr) return;
    // Activated before the tween so that the slide is visible. It starts from wherever the button
    // stands, for example from kSkipAwayX, where SkipLevel sent it, and ends at kSkipShown.
    skip->SetActive(true);
    if (engine::RectTransform* rect = skip->rectTransform())
        (void)engine::DOAnchorPos(rect, kSkipShown, 0.5f).SetEase(engine::Ease::OutBack);
}

void GameScene::ShowGuideHand() {
    SetActive(GuideHand, true);
}

void GameScene::HideGuideHand() {
    SetActive(GuideHand, false);
}

void GameScene::SetLevelNumber(int finalLevelId) {
    levelShown_ = finalLevelId;
    ShowLevelCaption();
}

void GameScene::ShowLevelCaption() {
    engine::Text* label = LevelId.Get();
    if (label == nullptr || !levelShown_) return;
    // The caption is itself the label's key: no text row has it, so it shows as it is, in the language's font.
    const std::string caption = Localization::GetValue("LEVEL") + "  " + std::to_string(*levelShown_);
    if (auto* localized = label->gameObject()->GetComponent<LocalizationText>())
        localized->SetKey(caption);
    else
        label->text = caption;
}

void GameScene::SetDailyCaption() {
    // A real text key: the label follows the language by itself, and no level number is to be put back.
    levelShown_.reset();
    engine::Text* label = LevelId.Get();
    if (label == nullptr) return;
    if (auto* localized = label->gameObject()->GetComponent<LocalizationText>())
        localized->SetKey("DAILY");
    else
        label->text = Localization::GetValue("DAILY");
}

void GameScene::PlayFireworks(bool play) {
    // The two systems are independent: if one is missing, the other still plays or clears.
    for (const auto* ref : {&lihua, &lihua2}) {
        engine::ParticleSystem* p = ref->Get();
        if (p == nullptr) continue;
        if (play)
            p->Play();
        else
            p->Clear();
    }
}
