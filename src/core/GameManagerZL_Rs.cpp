/*
 * Keeps the click cooldown and the animation count, and updates the shared player record as time
 * passes. Construction does the daily check and any reset on the given record; after that, Tick
 * advances the timers.
 */
#include "core/GameManagerZL_Rs.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/MyUIJson.h"
#include "engine/Clock.h"

GameManagerZL_Rs::GameManagerZL_Rs(GameData& data) : gameData(data) {
    if (GetIsNextDay()) ResetNextDayData();
    MyUIJson::Init();
}

void GameManagerZL_Rs::SetInterval(float seconds) {
    // With 0.3 s left, a request for 0.1 changes nothing and one for 0.5 gives 0.5.
    interval_ = std::max(interval_, seconds);
}

void GameManagerZL_Rs::SetIsPlayAnction(bool running) {
    playAnctionCount_ = running ? playAnctionCount_ + 1 : std::max(0, playAnctionCount_ - 1);
}

bool GameManagerZL_Rs::GetIsNextDay() {
    const engine::LocalDateTime last = engine::FromOADate(gameData.isNextStr);
    const engine::LocalDateTime now = engine::Clock::NowLocal();
    // The three tests are independent on purpose: a later month counts even in an earlier year.
    const bool next = now.year > last.year || now.month > last.month || (now.month == last.month && now.day > last.day);
    // Storing the date here uses up the new day: a second call on the same day returns false, so
    // the caller that gets true must do the reset.
    if (next) gameData.isNextStr = engine::ToOADate(now);
    return next;
}

void GameManagerZL_Rs::ResetNextDayData() {
    for (auto& [gameId, orders] : gameData.dicGameOrderData)
        for (OrderData& order : orders)
            if (order.state == OrderEnum::yellow) order.hasAdCount = 0;
    for (auto& [title, skin] : gameData.dicSkinCount) skin.hasAdCount = 0;
}

void GameManagerZL_Rs::Tick(float deltaTime) {
    // Stops once below zero, so an idle cooldown doesn't keep falling.
    if (interval_ >= 0.0f) interval_ -= deltaTime;
    for (auto& [gameId, orders] : gameData.dicGameOrderData)
        for (OrderData& order : orders) order.hasTime += static_cast<double>(deltaTime);
}
