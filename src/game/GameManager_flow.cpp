// GameManager: win check, celebration, economy hand-over, skip and restart, level changes behind the transition.

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/AudioManager.h"
#include "core/GameManagerZL_Rs.h"
#include "core/LocalManage_Rs.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/PlayerMove.h"
#include "sdk/AdsType.h"
#include "sdk/SDKManager.h"
#include "ui/UIManager.h"

namespace {

// ReadLevel takes the index from PlayerPrefs under "Level", so either route has to end up there
// before the next load.
void StoreLevel(int level) {
    if (App_Rs::LocalManage_Rs != nullptr)
        App_Rs::LocalManage_Rs->WriteLevel(level);
    else
        engine::PlayerPrefs::SetInt("Level", level);
}

void SetInputEnabled(bool enabled) {
    if (PlayerMove* ball = PlayerMove::Instance()) ball->isOperate = enabled;
}

}  // namespace

// Sets both buttons together; without a game screen it does nothing.
void GameManager::SetGameButtons(bool restart, bool skip) {
    if (GameScene* scene = GameScene::Instance()) {
        scene->SetRestartVisible(restart);
        scene->SetSkipVisible(skip);
    }
}

// Stops a running timer before starting the new one, so two offers cannot slide the button in one
// after the other.
void GameManager::StartKip() {
    // A press remembers this number. If it took 4 and a restart has moved the counter on, its late
    // reward no longer matches and GameScene drops it.
    ++skipOffer_;
    StopCoroutine("skip6s");
    StartCoroutine(skip6s(), "skip6s");
}

void GameManager::StopSkip() {
    ++skipOffer_;
    StopCoroutine("skip6s");
}

// Hides the button at once and brings it in after kSkipDelay. StopSkip during the wait ends the
// routine there, so the button stays hidden.
engine::Routine GameManager::skip6s() {
    if (GameScene* scene = GameScene::Instance()) scene->SetSkipVisible(false);
    co_await engine::WaitForSeconds{kSkipDelay};
    GF::SDKManager::OnUIShow(GF::RewardAdsType::useTool);
    // Looked up again, because the screen may have gone during the wait.
    if (GameScene* scene = GameScene::Instance()) scene->SlideInSkip();
}

void GameManager::Settlement() {
    // A cell still coded kFloor means the level is not finished, so most slides end here.
    if (map.Count(Map::kFloor) > 0) return;
    if (daily_) {
        WinDaily();
        return;
    }
    StopSkip();
    SetInputEnabled(false);
    // True for levels 3, 6, 9 and so on.
    const bool isOpenBonus = RealLevelID % 3 == 0;
    SetGameButtons(false, false);
    if (App_Rs::GameManager != nullptr) App_Rs::GameManager->SetIsPlayAnction(true);
    // Holds a reference instead of a bare pointer: the economy may call back long after the win,
    // and by then the controller may be destroyed.
    auto advance = [self = engine::Ref<GameManager>(this)] {
        if (GameManager* gm = self.Get()) gm->AdvanceLevel();
    };
    StartCoroutine(Wait([advance, isOpenBonus] {
        if (App_Rs::GameManager != nullptr) App_Rs::GameManager->SetIsPlayAnction(false);
        WZManage_Rs::OnGameOver(advance, isOpenBonus);
    }));
    engine::Debug::LogWarning("zengdong");
    if (!WZManage_Rs::wzIsOpen() && App_Rs::AudioManage_Rs != nullptr) App_Rs::AudioManage_Rs->TapMIDIUM();
}

// Two things run side by side: the ball's chained tweens and the fixed wait. Without a ball the
// tweens are left out, but cb still runs after the wait, so the game moves on.
engine::Routine GameManager::Wait(std::function<void()> cb) {
    if (engine::GameObject* ball = Ball.Get()) {
        engine::Transform* t = ball->transform();
        const engine::Ref<engine::Transform> ref(t);
        const engine::Ref<GameManager> self(this);
        // Rise 0.3 s, spin 0.5 s and drop 0.15 s add up to 0.95 s, which leaves about one second
        // of fireworks before the hand-over at 2 s. Lengthening a step eats into that time.
        engine::DOMoveY(t, 9.0f, 0.3f).OnComplete([ref, self] {
            // A full turn ends at the angle it began with, so the shortest way would be no
            // movement; FastBeyond360 makes the ball really spin.
            engine::DORotate(ref.Get(), {0, -360, 0}, 0.5f, engine::RotateMode::FastBeyond360).OnComplete([ref, self] {
                if (AudioManager* audio = AudioManager::Instance()) audio->luodiMusic();
                engine::DOMoveY(ref.Get(), PlayerMove::kBallHeight, 0.15f)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([self] {
                        if (GameManager* gm = self.Get()) gm->PlayFireworks(true);
                        if (AudioManager* audio = AudioManager::Instance()) audio->LiHua();
                        if (App_Rs::AudioManage_Rs != nullptr) App_Rs::AudioManage_Rs->PlayEffect("win");
                    });
            });
        });
    }
    co_await engine::WaitForSeconds{kWinHandOver};
    if (AudioManager* audio = AudioManager::Instance()) audio->WinMusic();
    engine::Debug::Log(std::to_string(engine::PlayerPrefs::GetInt("Level", 0)));
    if (cb) cb();
}

void GameManager::PlayFireworks(bool play) {
    if (GameScene* scene = GameScene::Instance()) scene->PlayFireworks(play);
}

void GameManager::AdvanceLevel() {
    engine::Debug::LogWarning("此处应该自动下一关");
    // Stored before the transition starts, because ReadLevel takes the index from the store and
    // not from LevelID.
    LevelID = NextLevelIndex(LevelID);
    StoreLevel(LevelID);
    ChangeLevelBehindTransition([](GameManager& gm) { gm.ReadLevel(); });
    PlayFireworks(false);
}

void GameManager::ChangeLevelBehindTransition(std::function<void(GameManager&)> load) {
    // Runs once the screen is covered. The order counts: Recycle empties the object list that the
    // load fills again, StopSkip must not end the offer the load starts, and the draws must be
    // ready for the load to apply.
    auto covered = [self = engine::Ref<GameManager>(this), load = std::move(load)] {
        GameManager* gm = self.Get();
        if (gm == nullptr) return;
        if (engine::GameObject* ball = gm->Ball.Get()) ball->SetActive(false);
        gm->Recycle();
        gm->StopSkip();
        gm->GetColor();
        gm->GetBG();
        gm->GetSkin();
        if (load) load(*gm);
    };
    UIManager* ui = UIManager::Instance();
    // An opened panel takes over the call, hence the return; going on would load the level twice.
    // The callback is passed without a move, so it is still usable below when no panel opens.
    if (ui != nullptr && ui->OpenUI(EUITYPE::UIGuoChang, UIParams{UIParam(covered)}) != nullptr) return;
    // Without the transition the level still has to change: do it at once.
    engine::Debug::LogWarning("LEVEL: no transition panel, changed the level without it");
    covered();
}

// Moves the index on before the wait and leaves the level change to ca, which can then load the
// new level straight from the store.
engine::Routine GameManager::SkipWait(std::function<void()> ca) {
    SetGameButtons(false, false);
    LevelID = NextLevelIndex(LevelID);
    StoreLevel(LevelID);
    co_await engine::WaitForSeconds{0.5f};
    if (ca) ca();
}

// Neither "Level" nor daily_ changes, so ReadLevel builds the same level again, or the same daily.
void GameManager::RestartWait() {
    SetGameButtons(false, false);
    SetInputEnabled(false);
    ChangeLevelBehindTransition([](GameManager& gm) { gm.ReadLevel(); });
}

// ---- daily level -------------------------------------------------------------------------------------------------

void GameManager::PlayDaily() {
    // Checked before the buttons, the input or the skip offer are touched, so a day without a
    // level leaves the running one as it was.
    DailyLevel today = DailyPuzzle::ForDate(DailyPuzzle::Today());
    if (!today.IsValid()) {
        engine::Debug::LogError("DAILY: no level for " + today.date + ", staying on the regular level");
        return;
    }
    StopSkip();
    SetGameButtons(false, false);
    SetInputEnabled(false);
    // Set before the transition, since ReadLevel decides by it which map to build.
    daily_ = std::move(today);
    ChangeLevelBehindTransition([](GameManager& gm) { gm.ReadLevel(); });
}

void GameManager::LeaveDaily() {
    if (!daily_) return;
    SetGameButtons(false, false);
    SetInputEnabled(false);
    PlayFireworks(false);
    ChangeLevelBehindTransition([](GameManager& gm) {
        // Cleared under the cover, just before the load; until then the board on screen still
        // counts as the daily.
        gm.daily_.reset();
        gm.ReadLevel();
    });
}

std::optional<ParEntry> GameManager::ShortestFor(const LevelPar& table) const {
    if (daily_) return daily_->shortest;
    return table.For(map);
}

void GameManager::WinDaily() {
    StopSkip();
    SetInputEnabled(false);
    SetGameButtons(false, false);
    const PlayerMove* ball = PlayerMove::Instance();
    // Taken now, because BuildLevel sets the ball's count back to zero on the next load.
    dailyWinSwipes_ = ball != nullptr ? ball->swipeCount : 0;
    DailyRecord::RecordWin(daily_->date, dailyWinSwipes_, daily_->shortest.par);
    if (App_Rs::GameManager != nullptr) App_Rs::GameManager->SetIsPlayAnction(true);
    // The same celebration as a level, then the daily's own result instead of the level-end economy.
    StartCoroutine(Wait([] {
        if (App_Rs::GameManager != nullptr) App_Rs::GameManager->SetIsPlayAnction(false);
        if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UIDaily_Rs);
    }));
}
