/*
 * Answers a hint request by asking the solver once, then keeps an arrow in place until the answer
 * no longer fits the board. Update takes one path a frame: a new request goes to Show, an outdated
 * answer to Hide, and otherwise Place moves the arrow again. Show records the ball's cell, the
 * load count and the time; IsStale compares the first two with the present, and Place derives the
 * bob from the third. While shown_ is of kind None, Update only listens for the key.
 */
#include "game/HintArrow.h"

#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/DirectionOnScreen.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/Map.h"
#include "game/PlayerMove.h"

void HintArrow::Awake() {
    table_ = LevelPar::Load();
    if (engine::Transform* t = transform()->Find(arrowPath)) {
        arrow_ = t->gameObject();
        // Hidden until the first Show. If the node is missing, arrow_ stays empty: Show still logs
        // its answer, and Place returns before moving anything.
        t->gameObject()->SetActive(false);
    } else {
        engine::Debug::LogWarning("HINT: no arrow node '" + arrowPath + "' under " + gameObject()->Path() +
                                  ", hints are not shown");
    }
}

void HintArrow::Visit(engine::FieldVisitor& v) {
    v.Field("arrowPath", arrowPath);
    v.Field("gap", gap);
    v.Field("restartGap", restartGap);
    v.Field("bob", bob);
    v.Field("bobSeconds", bobSeconds);
}

bool HintArrow::IsAsked() const {
    if (!engine::Input::GetKeyDown(engine::KeyCode::H) && !engine::Input::GetKeyDown(engine::KeyCode::PadY))
        return false;
    // A letter typed into the level-choice field is not a question.
    if (engine::EventSystem::currentSelectedGameObject() != nullptr) return false;
    const PlayerMove* ball = PlayerMove::Instance();
    return ball != nullptr && ball->isOperate && !ball->isMove && !ball->CheckUIOpen();
}

bool HintArrow::IsStale() const {
    const GameManager* gm = GameManager::Instance();
    const PlayerMove* ball = PlayerMove::Instance();
    if (gm == nullptr || ball == nullptr) return true;
    // The load count catches a level rebuilt with the ball on the same cell, which the coordinates
    // alone would miss.
    return gm->LoadCount() != shownForLoad_ || ball->isMove || ball->StartXPos != ballX_ || ball->StartYPos != ballY_;
}

void HintArrow::Show() {
    const GameManager* gm = GameManager::Instance();
    const PlayerMove* ball = PlayerMove::Instance();
    if (gm == nullptr || ball == nullptr) return;
    ballX_ = ball->StartXPos;
    ballY_ = ball->StartYPos;
    shown_ = LevelHint::ForMap(gm->map, {ballX_, ballY_}, gm->ShortestFor(table_));
    shownForLoad_ = gm->LoadCount();
    shownAt_ = engine::Time::unscaledTime;
    engine::Debug::Log("HINT: " + std::string(LevelHint::ToString(shown_)) + " from " + std::to_string(ballX_) + "," +
                       std::to_string(ballY_));
    // An answer of None also takes down an arrow left from an earlier request. Place follows at
    // once, so a new arrow does not appear at its old spot first.
    if (engine::GameObject* arrow = arrow_.Get()) arrow->SetActive(shown_.kind != HintKind::None);
    Place();
}

void HintArrow::Hide() {
    shown_ = {};
    if (engine::GameObject* arrow = arrow_.Get()) arrow->SetActive(false);
}

void HintArrow::Update() {
    if (IsAsked()) {
        Show();
        return;
    }
    if (shown_.kind == HintKind::None) return;
    if (IsStale()) {
        Hide();
        return;
    }
    Place();
}

void HintArrow::Place() {
    engine::GameObject* arrow = arrow_.Get();
    if (arrow == nullptr || shown_.kind == HintKind::None) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(arrow->transform());
    if (rect == nullptr) return;
    // Canvas units to pixels, read off the arrow itself so any canvas scaling is followed.
    const float pixelsPerUnit = rect->Size().x > 0.0f ? rect->WorldRect().width / rect->Size().x : 1.0f;
    // Counted from Show, the phase runs from 0 towards 1, and the cosine turns it into a smooth
    // trip out and back. With bob 22 and bobSeconds 0.7, out is 0 at the start, 11 after 0.175 s,
    // 22 after 0.35 s and 0 again at 0.7 s. bobSeconds is a divisor, so it must be above zero.
    const double phase = std::fmod(engine::Time::unscaledTime - shownAt_, static_cast<double>(bobSeconds)) /
                         static_cast<double>(bobSeconds);
    const float out = bob * 0.5f * (1.0f - std::cos(static_cast<float>(phase) * 2.0f * std::numbers::pi_v<float>));

    engine::Vec2 anchor{};
    maze::Direction pointing = shown_.dir;
    if (shown_.kind == HintKind::Restart) {
        // Nothing finishes from here: the arrow stands over the restart button and points down at it.
        const GameScene* scene = GameScene::Instance();
        const engine::GameObject* restart = scene != nullptr ? scene->RestartBtn.Get() : nullptr;
        if (restart == nullptr) return;
        const engine::Vec3 at = restart->transform()->position();
        anchor = {at.x, at.y};
        pointing = maze::Direction::Up;  // the offset goes up from the button ...
        rect->SetLocalEulerAngles({0.0f, 0.0f, DegreesOnScreen(maze::Direction::Down)});  // ... the tip points down
    } else {
        const GameManager* gm = GameManager::Instance();
        const engine::Camera* camera = engine::Camera::main();
        const engine::GameObject* ball = gm != nullptr ? gm->Ball.Get() : nullptr;
        if (camera == nullptr || ball == nullptr) return;
        // Projected anew on each call, so the arrow keeps to the ball even if the camera moves.
        const engine::Vec3 screen = camera->WorldToScreenPoint(ball->transform()->position());
        anchor = {screen.x, screen.y};
        rect->SetLocalEulerAngles({0.0f, 0.0f, DegreesOnScreen(shown_.dir)});
    }
    const engine::Vec2 unit = UnitOnScreen(pointing);
    // Offsets are summed in canvas units and scaled last: a gap of 70 with out at 11 and 1.5
    // pixels per unit gives 121.5 pixels.
    const float distance = ((shown_.kind == HintKind::Restart ? restartGap : gap) + out) * pixelsPerUnit;
    rect->SetPosition({anchor.x + unit.x * distance, anchor.y + unit.y * distance, 0.0f});
}
