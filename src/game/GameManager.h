#pragma once
// The level controller: turns the stored level index into a scene (colour, background and skin draws, grid
// objects from the pool, camera framing), checks for the win after every slide, plays the celebration, hands
// over to the reward economy and advances behind the transition panel. One instance (Instance).
// Relies on Awake (Instance, scene references), Start (first draws, background material), Update (painting look,
// background scroll) and OnDestroy. Level flow steps live in GameManager_flow.cpp.

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "game/DailyPuzzle.h"
#include "game/DailyRecord.h"
#include "game/Map.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine

class GameManager final : public engine::Behaviour {
public:
    [[nodiscard]] static GameManager* Instance() { return instance_; }

    // camera table: field of view and background texture scale for a floor extent; empty = keep the previous
    struct CameraFrame {
        float fieldOfView = 0.0f;
        engine::Vec2 textureScale{};
        bool operator==(const CameraFrame&) const = default;
    };
    [[nodiscard]] static std::optional<CameraFrame> CameraFrameFor(int realLevelId, int xmax, int xmin, int ymax);

    // level flow
    void EnterGame();    // plays the level stored under "Level"
    void ReadLevel();    // builds and starts the level whose index is in "Level"
    void Recycle();      // every level object back to the pool, floor tiles unpainted first
    void GetColor();     // draws finalColor
    void GetBG();        // draws finalBG
    void GetSkin();      // draws finalSkin
    void Settlement();   // win check after a completed slide; on a win the celebration and the economy hand-over
    void RestartWait();  // the same level again, newly coloured, behind the transition panel
    engine::Routine SkipWait(std::function<void()> ca);  // "Level" + 1, 0.5 s, then ca
    void StartKip();                                     // starts "skip6s"; a new skip offer
    void StopSkip();                                     // stops "skip6s"; ends the offer, so a pending skip is dropped
    [[nodiscard]] int SkipOffer() const { return skipOffer_; }  // taken at the skip press, checked at its reward
    // Covers the screen with the transition panel, then hides the ball, recycles, stops "skip6s", draws colour,
    // background and skin and runs `load` (ReadLevel or EnterGame). Without a panel manager it happens at once.
    void ChangeLevelBehindTransition(std::function<void(GameManager&)> load);
    void AdvanceLevel();  // the economy's close callback after a win
    static constexpr int kLastLevelIndex = GameData::kLastLevelIndex;
    [[nodiscard]] static int NextLevelIndex(int levelIndex);  // levelIndex + 1, at most kLastLevelIndex

    // daily level: played in place of the stored level, outside the level sequence and the reward economy
    void PlayDaily();   // today's daily behind the transition; "Level" stays as it is
    void LeaveDaily();  // back to the stored level behind the transition
    [[nodiscard]] bool IsPlayingDaily() const { return daily_.has_value(); }
    [[nodiscard]] const DailyLevel* Daily() const { return daily_ ? &*daily_ : nullptr; }
    [[nodiscard]] int DailyWinSwipes() const { return dailyWinSwipes_; }  // swipes of the last daily win; 0 before
    // The level on screen's shortest solution: the daily's own, or the shipped table's entry for its file.
    [[nodiscard]] std::optional<ParEntry> ShortestFor(const LevelPar& table) const;

    [[nodiscard]] float GetXMax() const;
    [[nodiscard]] float GetYMax() const;
    [[nodiscard]] float GetXMin() const;
    [[nodiscard]] float GetYMin() const;
    [[nodiscard]] int LoadCount() const { return loadCount_; }  // levels built so far (autoplay, tests)

    // state
    Map map;
    int LevelID = 0;
    int RealLevelID = 1;
    int FinalLevelID = 1;
    float Xmax = 0.0f, Xmin = 0.0f, Ymax = 0.0f, Ymin = 0.0f;
    engine::Color finalColor = engine::Color::White();
    std::string finalBG;    // background texture path
    std::string finalSkin;  // ball skin texture path
    engine::Ref<engine::GameObject> DefCube, dimian, Ball;
    engine::Ref<engine::Animator> PlayAnimator;
    std::vector<engine::Ref<engine::GameObject>> AllLevelObject;  // in taking order
    std::vector<engine::Ref<engine::GameObject>> dimian_List;

    // scene
    int xDim = 10;
    int yDim = 15;
    float moveSpeed = 0.01f;        // background scroll, texture units per second
    std::string quadPath = "Quad";  // background plane, node path from this object's parent
    std::string poolPositionPath = "PoolPosition";
    engine::Ref<engine::GameObject> Quad;
    engine::Ref<engine::GameObject> PoolPosition;

    // names and tables
    static constexpr const char* kFloorName = "dimian";
    static constexpr const char* kWallName = "DefCube";
    static constexpr const char* kBallName = "Ball";
    static constexpr const char* kFloorTexture = "Texture/dimian3";
    static constexpr float kSkipDelay = 6.0f;
    static constexpr float kWinHandOver = 2.0f;  // seconds from the final slide to the economy

    [[nodiscard]] static std::span<const engine::Color> PaintColors();  // what GetColor draws from
    [[nodiscard]] static std::span<const char* const> Backgrounds();    // what GetBG draws from
    [[nodiscard]] static std::span<const char* const> Skins();          // what GetSkin draws from

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "GameManager"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void BuildLevel();
    void CollectFloor();
    void FrameCamera();
    void HideDistantWalls();
    void LoadPlayableMap(int levelId);
    engine::GameObject* Take(const char* name, maze::GridCell cell, float height);
    void ApplySkin(engine::GameObject* ball);
    [[nodiscard]] engine::Material* BackgroundMaterial() const;
    engine::Routine skip6s();
    engine::Routine Wait(std::function<void()> cb);
    engine::Routine WinJingle(std::function<void()> cb);
    void PlayFireworks(bool play);
    void SetGameButtons(bool restart, bool skip);

    void EnterWithoutLoadingPanel();
    void WinDaily();  // Settlement's part for a daily: the record, the celebration, the result panel  // first frame:
                      // stands in for the loading panel when the game has none

    static inline GameManager* instance_ = nullptr;
    int loadCount_ = 0;
    bool checkedEntry_ = false;
    // Counts skip offers: a skip advert answering after the level was won, restarted or already skipped belongs to
    // an offer that has ended, and paying it would hand the level over twice and move past the next one.
    int skipOffer_ = 0;
    std::optional<DailyLevel> daily_;  // set while the daily is on screen (and during its celebration)
    int dailyWinSwipes_ = 0;
};
