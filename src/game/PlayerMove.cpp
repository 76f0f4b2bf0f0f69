#include "game/PlayerMove.h"

#include <cmath>

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/AudioManager.h"
#include "core/Pool.h"
#include "economy/WZManage_Rs.h"
#include "engine/Animator.h"
#include "engine/FieldVisitor.h"
#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventSystem.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/Map.h"
#include "game/TouchTool.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

// 180 / pi: std::acos gives radians, while the sector limits in SwipeDirection are in degrees.
constexpr float kRadToDeg = 57.29578f;

maze::GridCell StepFrom(maze::GridCell c, maze::Direction dir) {
    switch (dir) {
        case maze::Direction::Up:
            return {c.x, c.y + 1};
        case maze::Direction::Down:
            return {c.x, c.y - 1};
        case maze::Direction::Left:
            return {c.x - 1, c.y};
        case maze::Direction::Right:
            return {c.x + 1, c.y};
    }
    return c;
}

bool IsVerticalMove(maze::Direction dir) {
    return dir == maze::Direction::Up || dir == maze::Direction::Down;
}

// "HuiTan" values of a bump by direction.
int BumpValue(maze::Direction dir) {
    switch (dir) {
        case maze::Direction::Up:
            return 1;
        case maze::Direction::Down:
            return 2;
        case maze::Direction::Left:
            return 4;
        case maze::Direction::Right:
            return 3;
    }
    // Also the resting value that PCMove and ReadKeys write before a move, so it triggers no
    // direction of its own.
    return 0;
}

}  // namespace

// ---- rules -----------------------------------------------------------------------------------------------------

std::optional<maze::Direction> PlayerMove::SwipeDirection(engine::Vec3 firstPos, engine::Vec3 secondPos) {
    // Measures the travel's angle against the up axis and the right axis. Travel (3, 4) has length
    // 5 and lies about 37 degrees from up, so it reads as Up; (-8, 6) lies about 53 degrees from
    // up but 143 from right, so it reads as Left.
    const float dx = secondPos.x - firstPos.x, dy = secondPos.y - firstPos.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Written as a negated test so that a NaN length is refused too. It also keeps a zero length
    // away from the divisions below.
    if (!(length > kSwipeMinPixels)) return std::nullopt;
    // Rounding can push the ratio slightly past 1, where acos would return NaN; the clamp prevents
    // that.
    const float up = std::acos(std::clamp(dy / length, -1.0f, 1.0f)) * kRadToDeg;
    const float right = std::acos(std::clamp(dx / length, -1.0f, 1.0f)) * kRadToDeg;
    if (up < 45.0f && secondPos.y > firstPos.y) return maze::Direction::Up;
    if (up > 135.0f && secondPos.y < firstPos.y) return maze::Direction::Down;
    if (right > 135.0f && secondPos.x < firstPos.x) return maze::Direction::Left;
    if (right < 45.0f && secondPos.x > firstPos.x) return maze::Direction::Right;
    return std::nullopt;  // an exact diagonal
}

maze::GridCell PlayerMove::Walk(Map& map, maze::GridCell start, maze::Direction dir) {
    maze::GridCell end = start;
    for (maze::GridCell c = start; map.IsInside(c) && map.At(c) != Map::kWall; c = StepFrom(c, dir)) {
        end = c;
        map.Set(c, Map::kPainted);
    }
    return end;
}

std::optional<maze::GridCell> PlayerMove::FindBallCell(const Map& map) {
    for (int x = 0; x < map.Width(); ++x)
        for (int y = 0; y < map.Height(); ++y)
            if (map.At({x, y}) == Map::kBall) return maze::GridCell{x, y};
    return std::nullopt;
}

// ---- lifecycle ---------------------------------------------------------------------------------------------------

void PlayerMove::Awake() {
    // The latest ball to wake becomes the instance.
    instance_ = this;
}

void PlayerMove::OnDisable() {
    // A pooled ball that goes away mid-slide must not finish that slide on the next level.
    moveTween_.Kill();
    isMove = false;
    queuedMove_.reset();
}

void PlayerMove::OnDestroy() {
    // Another ball may have taken the slot since; its registration must survive this one's end.
    if (instance_ == this) instance_ = nullptr;
}

void PlayerMove::Visit(engine::FieldVisitor& v) {
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("isOperate", isOperate);
    v.Field("isMove", isMove);
}

engine::Animator* PlayerMove::animator() const {
    return gameObject()->GetComponent<engine::Animator>();
}

void PlayerMove::SetAnimator(const char* name, int value) {
    // A ball without an animator still moves; it just shows no animation.
    if (auto* a = animator()) a->SetInteger(name, value);
}

void PlayerMove::Update() {
    TrackPress();
    // A spark left out of the pool would make every slide of a long level build a new one from its template.
    if (zhuangqiang && SparkDone()) ReturnSpark();
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    if (!isMove) {
        if (const auto cell = FindBallCell(gm->map)) {
            StartXPos = cell->x;
            StartYPos = cell->y;
        }
        PlayQueuedMove();
    }
    // Read during a move too: a quick key or swipe that lands mid-slide is kept for the rest, not lost.
    PCMove();
    ReadKeys();
}

void PlayerMove::PlayQueuedMove() {
    if (!queuedMove_) return;
    const maze::Direction dir = *queuedMove_;
    queuedMove_.reset();
    // The slide may have won the level or a panel may have opened over it: the kept direction goes with it.
    if (!isOperate || CheckUIOpen()) return;
    SetAnimator("ZhuangQiang", 0);
    SetAnimator("HuiTan", 0);
    MoveTowards(dir);
}

// ---- input -------------------------------------------------------------------------------------------------------

bool PlayerMove::CheckUIOpen() const {
    // Two ways to decide: while wzIsOpen holds, the type of the top panel counts, wherever the
    // finger is; otherwise it is whether the first touch lies on the interface.
    if (WZManage_Rs::wzIsOpen()) {
        UIManager* ui = UIManager::Instance();
        const UIBase* top = ui != nullptr ? ui->GetHandleAbleUI() : nullptr;
        if (top == nullptr) return false;
        // These four screens let steering through; any other top panel blocks it.
        return !(top->UIType == EUITYPE::UIGameTop_Rs || top->UIType == EUITYPE::UIGame ||
                 top->UIType == EUITYPE::UIGift_Rs || top->UIType == EUITYPE::GameScene);
    }
    return TouchTool::IsTouchUI();
}

// Watched even while the ball slides, so a press is judged where it landed, not where the ball stopped.
void PlayerMove::TrackPress() {
    if (engine::Input::GetMouseButtonDown(0)) pressTakenByUI_ = CheckUIOpen();
    // On the press frame the button already counts as held, so the verdict of the line above
    // survives until release.
    if (!engine::Input::GetMouseButton(0)) pressTakenByUI_ = false;
}

void PlayerMove::PCMove() {
    // A press that a button took stays the button's until release: sliding off it must not steer, and its
    // down frame was never read, so FirstPos would still hold an older gesture's point.
    if (CheckUIOpen() || !isOperate || pressTakenByUI_) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vec2 p = engine::Input::mousePosition();
        // On the press frame SecondPos becomes the same point, the travel is 0, and no direction
        // results.
        FirstPos = {p.x, p.y, 0.0f};
        if (GameScene* scene = GameScene::Instance()) scene->HideGuideHand();
    }
    if (!engine::Input::GetMouseButton(0)) return;
    const engine::Vec2 p = engine::Input::mousePosition();
    SecondPos = {p.x, p.y, 0.0f};
    const std::optional<maze::Direction> dir = SwipeDirection(FirstPos, SecondPos);
    // The reference point advances on each frame read, so the 4 px threshold applies to one step,
    // not to the whole gesture: ten steps of 3 px give no swipe. During a slide this code does not
    // run, so the first read afterwards measures all the travel made meanwhile.
    FirstPos = SecondPos;
    // Both hit parameters go back to rest on each held frame read, with or without a direction, so
    // that the next hit is a change of value again.
    SetAnimator("ZhuangQiang", 0);
    SetAnimator("HuiTan", 0);
    if (dir) MoveTowards(*dir);
}

void PlayerMove::ReadKeys() {
    if (!isOperate || CheckUIOpen()) return;
    // Letters typed into a text field (the level choice) are not steering.
    if (engine::EventSystem::currentSelectedGameObject() != nullptr) return;
    using engine::KeyCode;
    struct Binding {
        KeyCode key;
        maze::Direction dir;
    };
    static constexpr Binding kKeys[] = {
        {KeyCode::UpArrow, maze::Direction::Up},     {KeyCode::W, maze::Direction::Up},
        {KeyCode::PadUp, maze::Direction::Up},       {KeyCode::DownArrow, maze::Direction::Down},
        {KeyCode::S, maze::Direction::Down},         {KeyCode::PadDown, maze::Direction::Down},
        {KeyCode::LeftArrow, maze::Direction::Left}, {KeyCode::A, maze::Direction::Left},
        {KeyCode::PadLeft, maze::Direction::Left},   {KeyCode::RightArrow, maze::Direction::Right},
        {KeyCode::D, maze::Direction::Right},        {KeyCode::PadRight, maze::Direction::Right},
    };
    for (const Binding& b : kKeys) {
        if (!engine::Input::GetKeyDown(b.key)) continue;
        if (GameScene* scene = GameScene::Instance()) scene->HideGuideHand();
        SetAnimator("ZhuangQiang", 0);
        SetAnimator("HuiTan", 0);
        MoveTowards(b.dir);
        return;
    }
}

// ---- moves -------------------------------------------------------------------------------------------------------

void PlayerMove::MoveTowards(maze::Direction dir) {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    if (isMove) {
        // The move's own direction would only bump at its end; the finger that started a slide and keeps
        // going the same way is such a case, and it must not hold up the next swipe.
        if (dir != moveDir_) queuedMove_ = dir;
        return;
    }
    moveDir_ = dir;
    const maze::GridCell start{StartXPos, StartYPos};
    const maze::GridCell end = Walk(gm->map, start, dir);
    EndXPos = end.x;
    EndYPos = end.y;
    if (end == start) {
        Bump(dir);
        return;
    }
    ++swipeCount;
    gm->map.Set(end, Map::kBall);
    gm->map.Set(start, Map::kPainted);
    Slide(dir, std::abs(end.x - start.x) + std::abs(end.y - start.y));
}

void PlayerMove::Bump(maze::Direction dir) {
    isMove = true;
    // A pause with no visible motion: the squash plays when it ends.
    const engine::Vec3 p = transform()->position();
    moveTween_ = IsVerticalMove(dir) ? engine::DOMoveZ(transform(), p.z, kBumpSeconds)
                                     : engine::DOMoveX(transform(), p.x, kBumpSeconds);
    moveTween_.OnComplete([self = engine::Ref<PlayerMove>(this), dir] {
        if (PlayerMove* me = self.Get()) {
            me->SetAnimator("HuiTan", BumpValue(dir));
            me->isMove = false;
        }
    });
}

void PlayerMove::Slide(maze::Direction dir, int cells) {
    isMove = true;
    // The field tracks a single spark, so the previous one goes back before EndSlide can store
    // another.
    ReturnSpark();
    if (AudioManager* audio = AudioManager::Instance()) audio->slideMusic();
    // Constant speed whatever the distance: 9 cells at 18 cells per second take 0.5 s. MoveSpeed
    // is a divisor and must stay above zero.
    const float seconds = static_cast<float>(cells) / MoveSpeed;
    // The target comes from EndXPos and EndYPos, which MoveTowards must have set before calling.
    moveTween_ = engine::DOMove(transform(), Map::CellToWorld({EndXPos, EndYPos}, kBallHeight), seconds)
                     .SetEase(engine::Ease::Linear);
    moveTween_.OnComplete([self = engine::Ref<PlayerMove>(this), dir] {
        if (PlayerMove* me = self.Get()) me->EndSlide(dir);
    });
}

void PlayerMove::EndSlide(maze::Direction dir) {
    SetAnimator("ZhuangQiang", IsVerticalMove(dir) ? 2 : 1);
    if (AudioManager* audio = AudioManager::Instance()) audio->CollisionMusic();
    GameManager* gm = GameManager::Instance();
    if (Pool* pool = Pool::Instance()) {
        const engine::Vec3 at = Map::CellToWorld({EndXPos, EndYPos}, kSparkHeight);
        if (engine::GameObject* spark = pool->GetObj("pengqi", transform(), at)) {
            zhuangqiang = spark;
            engine::Transform* child = spark->transform()->GetChild(0);
            auto* particles = child != nullptr ? child->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
            if (particles != nullptr) {
                if (gm != nullptr) particles->startColor = gm->finalColor;
                particles->Play();
            }
            if (gm != nullptr) gm->AllLevelObject.emplace_back(spark);
        }
    }
    if (App_Rs::AudioManage_Rs != nullptr) App_Rs::AudioManage_Rs->TapMIDIUM();
    if (gm != nullptr) gm->Settlement();
    isMove = false;
}

void PlayerMove::ReturnSpark() {
    engine::GameObject* spark = zhuangqiang.Get();
    // Emptied before the early returns, so the field is clear whichever way the method ends.
    zhuangqiang.Reset();
    if (spark == nullptr) return;
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    // Not among the level's objects any more: recycling the level has pooled it already, and a second entry
    // in the pool would hand the same spark out twice.
    const auto tracked = std::erase_if(gm->AllLevelObject,
                                       [spark](const engine::Ref<engine::GameObject>& r) { return r.Get() == spark; });
    // Nothing was erased, so the spark is no longer this ball's to return.
    if (tracked == 0) return;
    if (Pool* pool = Pool::Instance())
        pool->PushObj("pengqi", spark);
    else
        spark->SetActive(false);
}

bool PlayerMove::SparkDone() const {
    const engine::GameObject* spark = zhuangqiang.Get();
    // A spark that is gone or hidden counts as finished, so Update drops the reference.
    if (spark == nullptr || !spark->activeInHierarchy()) return true;
    const engine::Transform* child = spark->transform()->GetChild(0);
    const auto* particles = child != nullptr ? child->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    // Emission may have stopped while particles still fly, so both must be over. Without a
    // particle system there is nothing to wait for.
    return particles == nullptr || (!particles->isPlaying() && particles->Particles().empty());
}

// ---- painting look -----------------------------------------------------------------------------------------------

bool PlayerMove::PaintIsCurrent(engine::Vec3 ball) {
    const GameManager* gm = GameManager::Instance();
    // An empty record proves nothing: a new level may have put a fresh tile under a ball that did not move.
    if (gm == nullptr || paintedTiles_.empty() || !(ball == paintedAt_) || !(gm->finalColor == paintedColor_) ||
        gm->AllLevelObject.size() != paintedListSize_)
        return false;
    // The inputs match, but the tiles themselves may have been reset since, so each one is checked
    // for the paint.
    for (const engine::Ref<engine::GameObject>& ref : paintedTiles_) {
        engine::GameObject* obj = ref.Get();
        auto* renderer = obj != nullptr ? obj->GetComponent<engine::MeshRenderer>() : nullptr;
        if (renderer == nullptr || !renderer->HasOwnMaterial()) return false;
        // Recycling a level resets painted tiles to white, so a reused tile reads as stale here.
        const engine::Material& m = renderer->material();
        if (!m.mainTexture.empty() || !(m.color == paintedColor_)) return false;
    }
    return true;
}

void PlayerMove::tuse() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    const engine::Vec3 ball = transform()->position();
    if (PaintIsCurrent(ball)) return;
    // The record is renewed before the scan and describes the inputs of this pass; PaintIsCurrent
    // compares against it on the next call.
    paintedTiles_.clear();
    paintedAt_ = ball;
    paintedColor_ = gm->finalColor;
    paintedListSize_ = gm->AllLevelObject.size();
    for (const engine::Ref<engine::GameObject>& ref : gm->AllLevelObject) {
        engine::GameObject* obj = ref.Get();
        if (obj == nullptr || obj->name() != GameManager::kFloorName) continue;
        const engine::Vec3 d = obj->transform()->position() - ball;
        // Squared lengths avoid a root: the limit is 0.7 * 0.7 = 0.49. A tile centre 0.5 below the
        // ball is therefore reached up to about 0.49 sideways.
        if (d.x * d.x + d.y * d.y + d.z * d.z >= kPaintRadius * kPaintRadius) continue;
        auto* renderer = obj->GetComponent<engine::MeshRenderer>();
        if (renderer == nullptr) continue;
        engine::Material& m = renderer->material();
        // The texture would multiply the colour, so it is removed to show the level colour plain.
        m.mainTexture.clear();
        m.color = gm->finalColor;
        paintedTiles_.emplace_back(obj);
    }
}
