#pragma once
// Run-time state shared by every panel: the click cooldown, the nesting counter of running animations
// and the daily reset of advert counters. Created once by App_Rs::Init; ticked by BaseScene_Rs every frame.

class GameData;

class GameManagerZL_Rs {
public:
    explicit GameManagerZL_Rs(GameData& gameData);  // runs the daily reset, then loads the panel configuration

    // click cooldown, seconds; a write can only lengthen it
    [[nodiscard]] float interval() const { return interval_; }
    void SetInterval(float seconds);

    // animations running now; true adds one, false removes one (never below 0)
    [[nodiscard]] bool isPlayAnction() const { return playAnctionCount_ > 0; }
    void SetIsPlayAnction(bool running);
    [[nodiscard]] int PlayAnctionCount() const { return playAnctionCount_; }

    // daily reset
    [[nodiscard]] bool GetIsNextDay();  // stores now into isNextStr when a new day is detected
    void ResetNextDayData();

    void Tick(float deltaTime);  // cooldown countdown and order play-time timers

    GameData& gameData;

private:
    float interval_ = 0.0f;
    int playAnctionCount_ = 0;
};

// Raises isPlayAnction for its lifetime, so every exit path of an animation lowers it again.
class PlayAnctionGuard {
public:
    explicit PlayAnctionGuard(GameManagerZL_Rs& manager) : manager_(&manager) { manager_->SetIsPlayAnction(true); }
    ~PlayAnctionGuard() { Release(); }
    PlayAnctionGuard(const PlayAnctionGuard&) = delete;  // one raise, one lower
    PlayAnctionGuard& operator=(const PlayAnctionGuard&) = delete;
    void Release() {
        if (manager_ != nullptr) manager_->SetIsPlayAnction(false);
        manager_ = nullptr;
    }

private:
    GameManagerZL_Rs* manager_ = nullptr;
};
