/*
 * Shows one card in two roles, chosen on entry: the result of a daily just won, or the plain daily
 * card. OnEnter settles the role, Refresh fills texts and buttons from the level, the stored
 * record and the GameManager, and MyClick decides through leaveOnExit_ what closing will mean.
 * OnExit then acts on that flag and runs onClosed, so the ways of closing end in the same place.
 */
#include "game/UIDaily_Rs.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/IClipboard.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "game/DailyPuzzle.h"
#include "game/DailyRecord.h"
#include "game/GameManager.h"
#include "game/ParRecord.h"
#include "text/Localization.h"
#include "text/RtlMirror.h"

namespace {

void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.Get()) t->text = value;
}

// Sets x even on a hidden button; y stays as the prefab placed it.
void Show(const engine::Ref<engine::GameObject>& ref, bool visible, float x) {
    engine::GameObject* go = ref.Get();
    if (go == nullptr) return;
    go->SetActive(visible);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) rect->anchoredPosition.x = x;
}

constexpr float kRowOffset = 200.0f;  // x of PLAY and SHARE side by side

// The daily on screen, or today's when the card opens over a regular level.
DailyLevel TodaysLevel() {
    // The running daily takes precedence over the clock, so a puzzle started before midnight keeps
    // its own date and record afterwards.
    if (const GameManager* gm = GameManager::Instance(); gm != nullptr && gm->Daily() != nullptr) return *gm->Daily();
    return DailyPuzzle::ForDate(DailyPuzzle::Today());
}

}  // namespace

void UIDaily_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "dateText", dateText);
    nodes_.Field(v, "parText", parText);
    nodes_.Field(v, "bestText", bestText);
    nodes_.Field(v, "streakText", streakText);
    nodes_.Field(v, "bestStreakText", bestStreakText);
    nodes_.Field(v, "resultText", resultText);
    nodes_.Field(v, "sharedTip", sharedTip);
    nodes_.Field(v, "btnPlay", btnPlay);
    nodes_.Field(v, "btnShare", btnShare);
    nodes_.Field(v, "btnLevels", btnLevels);
}

void UIDaily_Rs::OnEnter() {
    const GameManager* gm = GameManager::Instance();
    // No floor cell left to paint means the running daily is solved. Refresh reads isResult_, so
    // it has to be set first.
    isResult_ = gm != nullptr && gm->IsPlayingDaily() && gm->map.Count(Map::kFloor) == 0;
    // A result card leads back to the regular level by default; a card opened in the middle of
    // play does not.
    leaveOnExit_ = isResult_;
    Refresh();
    UIBaseAni_Rs::OnEnter();
}

void UIDaily_Rs::Refresh() {
    const DailyLevel level = TodaysLevel();
    const DailyStanding standing = DailyRecord::Load(level.date);
    const GameManager* gm = GameManager::Instance();
    const bool playing = gm != nullptr && gm->IsPlayingDaily();
    SetText(dateText, level.date);
    // A level that is not valid shows a dash for its par, and PLAY stays hidden further down.
    SetText(parText, level.IsValid() ? std::to_string(level.shortest.par) : std::string("-"));
    SetText(bestText, standing.best ? std::to_string(*standing.best) : std::string("-"));
    SetText(streakText, std::to_string(standing.streak));
    SetText(bestStreakText, std::to_string(standing.bestStreak));
    std::string result;
    if (isResult_) {
        const int swipes = gm->DailyWinSwipes();
        result = std::to_string(swipes) + " " + Localization::GetValue("swipes");
        if (swipes <= level.shortest.par) result += " · " + Localization::GetValue("at par!");
    }
    SetText(resultText, result);
    SetText(sharedTip, "");
    // PLAY and SHARE share a row, each centred when alone. Mid-daily the card also leads back to the levels.
    const bool play = !isResult_ && level.IsValid();
    const bool share = standing.won;
    // With both buttons shown, left-to-right text puts PLAY at -200 and SHARE at +200, and
    // right-to-left text swaps them. A button alone goes to 0.
    const float first = RtlMirror::IsRightToLeft() ? kRowOffset : -kRowOffset;  // PLAY comes first in reading
    Show(btnPlay, play, share ? first : 0.0f);
    Show(btnShare, share, play ? -first : 0.0f);
    Show(btnLevels, playing, 0.0f);
}

std::string UIDaily_Rs::ShareLine(const std::string& date, int swipes, int par, int streak) {
    std::string line =
        "Tintmaze daily " + date + " · " + std::to_string(swipes) + " swipes · par " + std::to_string(par);
    if (swipes <= par) line += " · crown";
    return line + " · streak " + std::to_string(streak);
}

void UIDaily_Rs::Share() {
    const DailyLevel level = TodaysLevel();
    const DailyStanding standing = DailyRecord::Load(level.date);
    // Without a stored best there is no result to put in the line.
    if (!standing.best) return;
    const GameManager* gm = GameManager::Instance();
    // The result card shares the win just played, which may be worse than the day's best;
    // otherwise the best is shared.
    const int swipes = isResult_ && gm != nullptr ? gm->DailyWinSwipes() : *standing.best;
    const std::string line = ShareLine(level.date, swipes, level.shortest.par, standing.streak);
    engine::IClipboard* clipboard = engine::IClipboard::Current();
    const bool copied = clipboard != nullptr && clipboard->SetText(line);
    engine::Debug::Log("DAILY: " + std::string(copied ? "copied" : "could not copy") + " '" + line + "'");
    SetText(sharedTip, Localization::GetValue(copied ? "Copied to the clipboard" : "Could not copy"));
}

void UIDaily_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnShare") {
        Share();
    } else if (btnTag == "btnPlay") {
        // PLAY must not let OnExit leave the daily that is about to start, so the flag is cleared
        // before closing.
        leaveOnExit_ = false;
        CloseAni({});
        if (GameManager* gm = GameManager::Instance()) gm->PlayDaily();
    } else if (btnTag == "btnLevels" || btnTag == "btnClose") {
        // btnClose keeps the flag as OnEnter set it: it leaves the daily from a result card and
        // returns to the running game from a plain one.
        if (btnTag == "btnLevels") leaveOnExit_ = true;
        CloseAni({});
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}

void UIDaily_Rs::OnExit() {
    UIBaseAni_Rs::OnExit();
    if (leaveOnExit_) {
        // Reset before the call, so one closing leaves the daily once.
        leaveOnExit_ = false;
        if (GameManager* gm = GameManager::Instance()) gm->LeaveDaily();
    }
    if (!onClosed) return;
    // The callback is moved out and the member cleared before it runs, so it runs once and may
    // itself set a new onClosed without that being wiped afterwards.
    const std::function<void()> closed = std::move(onClosed);
    onClosed = nullptr;
    closed();
}
