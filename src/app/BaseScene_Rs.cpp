#include "app/BaseScene_Rs.h"

#include "core/App_Rs.h"
#include "core/GameManagerZL_Rs.h"
#include "core/LocalManage_Rs.h"
#include "economy/WZManage_Rs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkAb.h"
#include "text/Localization.h"
#include "ui/GameHooks.h"
#include "ui/PanelKeys.h"
#include "ui/UIDiamondMore_Rs.h"
#include "ui/UIGameTop_Rs.h"
#include "ui/UIGift_Rs.h"
#include "ui/UIManager.h"
#include "ui/UIParam.h"
#include "ui/UIWithdraw_Rs.h"

void BaseScene_Rs::Awake() {
    instance_ = this;
    App_Rs::Init(this);
    App_Rs::effectContent = effectContent;
    engine::Tweens::SetCapacity(500, 50);
    engine::Application::targetFrameRate = 60;
    // Swipe detection reads one pointer only.
    engine::Application::multiTouchEnabled = false;
    ConnectEconomyToSdk();
    ConnectPanelsToGame();
    Localization::Init();
    WZManage_Rs::InitDebugConfig();
    pauseListener_ = engine::Application::AddPauseListener([](bool paused) {
        if (paused && instance_ != nullptr) instance_->SaveRecord();
    });
    quitListener_ = engine::Application::AddQuitListener([] {
        if (instance_ != nullptr) instance_->SaveRecord();
    });
}

// The economy's skin tables need the configuration that App_Rs::Init loaded; they are built on the first frame.
// The panel manager is a child of the scene, so it exists only once every Awake has run.
void BaseScene_Rs::Start() {
    WZManage_Rs::Init();
    if (UIManager* ui = UIManager::Instance()) {
        // Desktop keys reach panels the way a phone's taps and back button do.
        if (ui->GetComponent<PanelKeys>() == nullptr) ui->gameObject()->AddComponent<PanelKeys>();
        (void)ui->OpenUI(EUITYPE::UILoading_Rs);
        (void)ui->OpenUI(EUITYPE::UIEffect_Rs);
    }
}

// The panels sit below the level controller and the game screen, and reach them only through these hooks.
void BaseScene_Rs::ConnectPanelsToGame() {
    auto& hooks = GameHooks::hooks;
    hooks.EnterGame = [] {
        GameManager* gm = GameManager::Instance();
        if (gm != nullptr) gm->EnterGame();
        return gm != nullptr;
    };
    hooks.ReloadLevel = [] {
        if (GameManager* gm = GameManager::Instance())
            gm->ChangeLevelBehindTransition([](GameManager& m) { m.EnterGame(); });
    };
    hooks.ShowGuideHand = [] {
        if (GameScene* scene = GameScene::Instance()) scene->ShowGuideHand();
    };
    hooks.StartKip = [] {
        if (GameManager* gm = GameManager::Instance()) gm->StartKip();
    };
}

// The rule book reaches the SDK only through its hooks; this is where they are filled.
void BaseScene_Rs::ConnectEconomyToSdk() {
    auto& hooks = WZManage_Rs::hooks;
    hooks.IsFunOpen = [] { return GF::SDKManager::IsFunOpen(); };
    hooks.IsRateOpen = [] { return GF::SDKManager::IsRateOpen(); };
    hooks.AddAbListener = [](const std::string& group, std::function<void(const std::string&)> listener) {
        sdk::SdkAb::AddAbListener(
            group, std::make_shared<const sdk::bridge::interf::AbAction>([group, listener](bool) { listener(group); }));
    };
    hooks.Track512Commit = [](const std::string& name, const std::optional<std::string>& value1,
                              const std::optional<std::string>& value2) {
        sdk::analy::TrackValue v1, v2;
        v1.text = value1;
        v2.text = value2;
        GF::SDKManager::Track512Commit(name, v1, v2);
    };
    hooks.ShowNoGetBoxAd = [] { GF::SDKManager::OnAdClick(GF::FullAdsType::noGetBox, nullptr); };
    hooks.OpenBonus = [](std::function<void()> closeCb) {
        UIManager* ui = UIManager::Instance();
        if (ui != nullptr && ui->OpenUI(EUITYPE::UIBonus_Rs, UIParams{UIParam(closeCb)}) != nullptr) return;
        // No chests this time, but the level must still move on.
        engine::Debug::LogWarning("ECONOMY: the bonus chest panel did not open, continued the level flow");
        if (closeCb) closeCb();
    };
    UIWithdraw_Rs::ConnectEconomy();
    UIGameTop_Rs::ConnectEconomy();
    UIDiamondMore_Rs::ConnectEconomy();
    UIGift_Rs::ConnectEconomy();
}

void BaseScene_Rs::Update() {
    if (App_Rs::GameManager != nullptr) App_Rs::GameManager->Tick(engine::Time::deltaTime);
}

void BaseScene_Rs::LateUpdate() {
    // Changes that must survive a crash are batched to one write a frame.
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->FlushIfDirty();
}

void BaseScene_Rs::OnDestroy() {
    engine::Application::RemovePauseListener(pauseListener_);
    engine::Application::RemoveQuitListener(quitListener_);
    if (instance_ == this) instance_ = nullptr;
    App_Rs::Shutdown();
}

// A clean pause or quit is a save worth coming back to: the store's backup is made from it.
void BaseScene_Rs::SaveRecord() {
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->SaveData();
    (void)engine::PlayerPrefs::Backup();
}

void BaseScene_Rs::SetDelay(std::function<void()> callback, float delayTime) {
    StartCoroutine(DelayRoutine(std::move(callback), delayTime));
}

engine::Routine BaseScene_Rs::DelayRoutine(std::function<void()> callback, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (callback) callback();
}
