#pragma once
// The ball: reads swipes (and arrow keys / d-pad, which take the same path), slides until the next cell is a
// wall or the grid edge, paints every cell it passes, and plays the hit feedback. One per level, pooled.
// A direction given while the ball moves is kept (the last one wins) and played when it comes to rest.
// Relies on Awake (Instance, animator), Update (input step) and OnDestroy. The slide rule and the swipe reading
// are static so they can be checked without a scene.

#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "game/LevelSolver.h"

class Map;
namespace engine {
class Animator;
}

class PlayerMove final : public engine::Behaviour {
public:
    [[nodiscard]] static PlayerMove* Instance() { return instance_; }

    // rules
    // The direction a pointer travel of one frame asks for: more than 4 px, within 45 degrees of an axis.
    [[nodiscard]] static std::optional<maze::Direction> SwipeDirection(engine::Vec3 firstPos, engine::Vec3 secondPos);
    // Walks from start along dir, painting (code 7) the start cell and every open cell up to the one before the
    // wall or edge; returns the last open cell (start itself when blocked at once).
    static maze::GridCell Walk(Map& map, maze::GridCell start, maze::Direction dir);
    // First cell holding 1, scanning columns then rows; empty when none (after a bump).
    [[nodiscard]] static std::optional<maze::GridCell> FindBallCell(const Map& map);

    // game
    void tuse();                                    // paints the floor tiles under the ball in the level colour
    [[nodiscard]] bool CheckUIOpen() const;         // a panel owns the touch: the maze ignores input
    void MoveTowards(maze::Direction dir);          // what a read swipe or key does (kept for the rest while moving)
    void DropQueuedMove() { queuedMove_.reset(); }  // a new level or a restart starts with nothing kept

    // fields
    engine::Ref<engine::GameObject> zhuangqiang;  // spark of the last completed slide, until it is back in the pool
    int StartXPos = 0;
    int StartYPos = 0;
    int EndXPos = 0;
    int EndYPos = 0;
    float MoveSpeed = 18.0f;  // cells per second
    bool isMove = false;      // a slide or bump runs; input and start-cell search pause
    bool isOperate = true;    // input enabled (level flow and game screen switch it)
    // Slides since the level was built (par and best). A bump is left out: it changes nothing, and a held pointer
    // makes one whenever a slide ends before the finger lifts.
    int swipeCount = 0;
    engine::Vec3 FirstPos{};  // pointer at the previous held frame, screen pixels
    engine::Vec3 SecondPos{};

    static constexpr float kSwipeMinPixels = 4.0f;
    static constexpr float kBumpSeconds = 0.1f;
    static constexpr float kPaintRadius = 0.7f;  // world units from the ball's centre
    static constexpr float kBallHeight = 0.5f;
    static constexpr float kSparkHeight = 0.6f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "PlayerMove"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void PCMove();
    void PlayQueuedMove();  // at rest: the direction kept during the move, if steering is still the player's
    void TrackPress();
    void ReadKeys();
    void Bump(maze::Direction dir);
    void Slide(maze::Direction dir, int cells);
    void EndSlide(maze::Direction dir);
    void SetAnimator(const char* name, int value);
    void ReturnSpark();                                    // the spark back to the pool and out of the level's objects
    [[nodiscard]] bool SparkDone() const;                  // its burst has played out
    [[nodiscard]] bool PaintIsCurrent(engine::Vec3 ball);  // tuse would change nothing
    [[nodiscard]] engine::Animator* animator() const;

    static inline PlayerMove* instance_ = nullptr;
    engine::Tween moveTween_;
    bool pressTakenByUI_ = false;                    // the held pointer went down on a button or panel: not a swipe
    std::optional<maze::Direction> queuedMove_;      // the last direction given during the current move
    maze::Direction moveDir_ = maze::Direction::Up;  // of the current move (or the last one)
    // what the last tuse painted, so a resting ball does not walk the level's objects every frame
    engine::Vec3 paintedAt_{};
    engine::Color paintedColor_{};
    std::size_t paintedListSize_ = 0;
    std::vector<engine::Ref<engine::GameObject>> paintedTiles_;
};
