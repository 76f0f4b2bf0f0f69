/*
 * Animates the guide hand by polling: each frame Refresh checks whether the level build or the
 * ball's cell differs from those of the stored answer, and Place then moves the hand along the
 * answer's direction. The costly hint search runs only when that key changes or the node is
 * enabled again. Both steps share answer_ and sweepStart_, so Refresh has to run before Place.
 */
#include "game/SwipeHand.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "game/DirectionOnScreen.h"
#include "game/GameManager.h"
#include "game/PlayerMove.h"

namespace {

engine::GameObject* Child(engine::Transform& parent, const std::string& path) {
    engine::Transform* t = parent.Find(path);
    if (t == nullptr) {
        // A missing child is only logged: its reference stays empty, and Refresh and Place skip
        // it.
        engine::Debug::LogWarning("HINT: no node '" + path + "' under " + parent.gameObject()->Path() +
                                  ", the guide hand shows without it");
        return nullptr;
    }
    return t->gameObject();
}

}  // namespace

void SwipeHand::Visit(engine::FieldVisitor& v) {
    v.Field("handPath", handPath);
    v.Field("trailPath", trailPath);
    v.Field("reach", reach);
    v.Field("sweepSeconds", sweepSeconds);
}

HintAnswer SwipeHand::Shown() const {
    if (!gameObject()->activeInHierarchy() || answer_.kind != HintKind::Swipe) return {};
    return answer_;
}

void SwipeHand::OnEnable() {
    // Shown again on the same cell, the painted floor may differ from the last answer's.
    answeredForLoad_ = -1;
    Refresh();
    Place();
}

void SwipeHand::Update() {
    Refresh();
    Place();
}

void SwipeHand::Refresh() {
    const GameManager* gm = GameManager::Instance();
    const PlayerMove* ball = PlayerMove::Instance();
    if (gm == nullptr || ball == nullptr || gm->map.Width() == 0) return;
    // Load count and cell together form the key, since a new level can start the ball on the same
    // coordinates.
    if (gm->LoadCount() == answeredForLoad_ && ball->StartXPos == ballX_ && ball->StartYPos == ballY_) return;
    if (!table_) {
        table_ = LevelPar::Load();
        hand_ = Child(*transform(), handPath);
        trail_ = Child(*transform(), trailPath);
    }
    // The key is stored before the answer is known, so a cell without a swipe to show is not
    // searched again every frame.
    answeredForLoad_ = gm->LoadCount();
    ballX_ = ball->StartXPos;
    ballY_ = ball->StartYPos;
    answer_ = LevelHint::ForMap(gm->map, {ballX_, ballY_}, table_->For(gm->map));
    // A restart is the hint arrow's to say; the hand only ever shows a swipe that moves the ball.
    if (answer_.kind != HintKind::Swipe) answer_ = {};
    // A new answer starts its sweep from the near end instead of jumping in midway.
    sweepStart_ = engine::Time::unscaledTime;
    const bool isShown = answer_.kind == HintKind::Swipe;
    if (engine::GameObject* hand = hand_.Get()) hand->SetActive(isShown);
    if (engine::GameObject* trail = trail_.Get()) {
        trail->SetActive(isShown);
        trail->transform()->SetLocalEulerAngles({0.0f, 0.0f, DegreesOnScreen(answer_.dir)});
    }
}

void SwipeHand::Place() {
    if (answer_.kind != HintKind::Swipe) return;
    engine::GameObject* hand = hand_.Get();
    auto* rect = hand != nullptr ? hand->rectTransform() : nullptr;
    if (rect == nullptr) return;
    // The lower bound keeps a zero or negative sweepSeconds from the data out of the division
    // below.
    const float seconds = std::max(sweepSeconds, 0.1f);
    const float phase = static_cast<float>(std::fmod(engine::Time::unscaledTime - sweepStart_, seconds) / seconds);
    // Most of the sweep moves (eased in and out, as a finger does), the rest rests at the far end.
    const float t = std::min(phase / 0.75f, 1.0f);
    // With the default 1.2 s and reach 90, 0.45 s gives phase 0.375, t 0.5, eased 0.5 and along 0,
    // the centre. From 0.9 s to 1.2 s t stays 1 and the hand rests at +90.
    const float eased = t * t * (3.0f - 2.0f * t);
    const engine::Vec2 unit = UnitOnScreen(answer_.dir);
    const float along = -reach + 2.0f * reach * eased;
    rect->anchoredPosition = {unit.x * along, unit.y * along};
}
