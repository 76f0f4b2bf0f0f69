/*
 * Builds the board for the current level index and takes it down again. ReadLevel reads and clamps
 * the index, loads a map, places pooled objects cell by cell, measures the floor from the placed
 * tiles, and uses that extent to frame the camera and hide outlying walls. The placed objects are
 * kept in one list, which Recycle hands back to the pool; it has to run before the next ReadLevel,
 * because building appends to that list. The colour, background and skin draws are kept in members
 * and applied later, so they must come before the load that shows them.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/Pool.h"
#include "economy/WZManage_Rs.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/MeshRenderer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/prefab/PrefabLoader.h"
#include "game/GameScene.h"
#include "game/PlayerMove.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

// Sections: tables, lifecycle, level load, camera, recycle and draws.

namespace {

// ---- tables ------------------------------------------------------------------------------------------------------

constexpr engine::Color Rgb(int r, int g, int b) {
    // Maps 0..255 channels to 0..1 with full opacity: 169 becomes 169 / 255, about 0.663.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// Light pastels on a mid slate floor between near-black walls: each step is at least 3:1 in luminance, also
// for red-, green- and blue-blind eyes, so paint never relies on hue alone. tests/platform checks the render.
constexpr engine::Color kColors[] = {Rgb(169, 220, 255), Rgb(191, 240, 160), Rgb(158, 240, 236),
                                     Rgb(227, 212, 255), Rgb(255, 202, 216), Rgb(255, 226, 138)};
// The order carries no meaning here, since GetBG picks one at random and takes its bound from the
// array's size; an entry can be added or removed without another change in this code.
constexpr const char* kBackgrounds[] = {"background2/bg (1)", "background2/bg (2)", "background2/bg (3)",
                                        "background2/bg (5)", "background2/bg (6)", "background2/bg (4)"};
constexpr const char* kSkins[] = {"fangkuai/1", "fangkuai/2", "fangkuai/4", "fangkuai/6",
                                  "fangkuai/7", "fangkuai/8", "fangkuai/11"};

// The last resort when no packaged level can be played: two cells, so the player can still win and move on.
constexpr const char* kFallbackLevel = R"({"arrToolData":[{"id":1,"x":3,"y":6},{"id":0,"x":4,"y":6}]})";

// Tries the path below the start node, then below each ancestor up to the root, so the match
// nearest to the start wins over one of the same name elsewhere. The scene-wide search comes last.
// An empty path or a null start gives null.
engine::Transform* FindNear(engine::Transform* from, const std::string& path) {
    if (path.empty() || from == nullptr) return nullptr;
    for (engine::Transform* t = from; t != nullptr; t = t->parent())
        if (engine::Transform* found = t->Find(path)) return found;
    engine::GameObject* go = engine::GameObject::Find(path);
    return go != nullptr ? go->transform() : nullptr;
}

}  // namespace

// Picks the framing from the floor's outermost tiles, in whole world units. Levels 1 to 10 look at
// xmax alone; later ones also weigh xmin and ymax. An extent without an entry gives an empty
// result, which FrameCamera takes as "leave the lens as it is".
std::optional<GameManager::CameraFrame> GameManager::CameraFrameFor(int realLevelId, int xmax, int xmin, int ymax) {
    const CameraFrame near{32.7f, {8, 9}}, mid{38.0f, {7, 8}}, wide{48.0f, {5.5f, 6.5f}}, far{52.5f, {5, 6}},
        farther{52.8f, {5, 6}};
    if (realLevelId <= 10) {
        if (realLevelId == 1) return CameraFrame{33.0f, {8, 9}};
        if (xmax == 6) return near;
        if (xmax == 7) return mid;
        return std::nullopt;
    }
    if (xmax == 6) return ymax == 11 ? mid : near;
    if (xmax == 7) {
        // The order matters for xmax 7. With ymax 11, xmin 3 gives 38.3, xmin 1 gives 48 and xmin
        // 2 falls through to 43; with ymax 10, an xmin other than 2 gives 48.
        if (ymax == 11 && xmin == 3) return CameraFrame{38.3f, {7, 8}};
        if (ymax == 10 && xmin != 2) return wide;
        if (ymax == 11 && xmin == 1) return wide;
        return CameraFrame{43.0f, {6, 7}};
    }
    // For xmax 8, xmin 2 gives the closer view at ymax 10 to 12, while ymax 13 ignores xmin. Other
    // heights, such as ymax 9, leave the block and return empty.
    if (xmax == 8) {
        if (ymax == 10 && xmin != 2) return far;
        if ((ymax == 10 || ymax == 11 || ymax == 12) && xmin == 2) return wide;
        if ((ymax == 11 || ymax == 12) && xmin != 2) return farther;
        if (ymax == 13) return farther;
    }
    return std::nullopt;
}

// ---- lifecycle ---------------------------------------------------------------------------------------------------

void GameManager::Awake() {
    // Set first, so code that runs later in the frame can reach the controller through Instance().
    instance_ = this;
    engine::Application::multiTouchEnabled = false;
    // Panel sounds follow the player's sound switch.
    BaseUI::effectPlayer = [](std::string_view name) {
        // The audio manager is looked up at each call instead of being captured, so it may appear
        // or go away after this hook is set.
        if (App_Rs::AudioManage_Rs != nullptr) App_Rs::AudioManage_Rs->PlayEffect(std::string(name));
    };
    // A node that is not found leaves its reference as it was. Users of Quad and PoolPosition
    // check for null, so the game then runs without the background or without a parent for the
    // pooled objects.
    if (engine::Transform* t = FindNear(transform(), quadPath)) Quad = t->gameObject();
    if (engine::Transform* t = FindNear(transform(), poolPositionPath)) PoolPosition = t->gameObject();
}

// The draws come before the first level load, since ReadLevel puts finalBG on the background and
// ApplySkin puts finalSkin on the ball.
void GameManager::Start() {
    GetColor();
    GetBG();
    GetSkin();
    if (engine::Material* m = BackgroundMaterial()) m->mainTexture = finalBG;
}

void GameManager::Update() {
    if (!checkedEntry_) EnterWithoutLoadingPanel();
    if (PlayerMove* ball = PlayerMove::Instance(); ball != nullptr && ball->isActiveAndEnabled()) ball->tuse();
    if (engine::Material* m = BackgroundMaterial()) {
        // The offset comes from the total time and is not summed up per frame, so it does not
        // depend on the frame rate. At the default speed of 0.01 the picture shifts by one whole
        // texture in 100 seconds.
        const float t = engine::Time::time * moveSpeed;
        m->mainTextureOffset = {t, t};
    }
}

void GameManager::OnDestroy() {
    // Cleared only when it still points here, so destroying an older controller does not unset a
    // newer one.
    if (instance_ == this) instance_ = nullptr;
    BaseUI::effectPlayer = nullptr;
}

// Runs its check once, on the first Update. It does nothing if a level was already built or if a
// loading panel prefab exists; otherwise the game would enter its level twice.
void GameManager::EnterWithoutLoadingPanel() {
    checkedEntry_ = true;
    if (loadCount_ > 0) return;
    // The loading panel normally opens the game screen and enters the game when its bar is full.
    if (engine::PrefabLoader::Exists(std::string("UIPrefabs/") + EUITYPEName(EUITYPE::UILoading_Rs))) return;
    engine::Debug::LogWarning("GAME: no loading panel, opened the game screen and entered the game at once");
    if (UIManager* ui = UIManager::Instance()) (void)ui->OpenUI(EUITYPE::GameScene);
    EnterGame();
}

// The keys "Quad" and "PoolPosition" fill the path strings, not the references of the same name;
// Awake resolves those from the paths.
void GameManager::Visit(engine::FieldVisitor& v) {
    v.Field("xDim", xDim);
    v.Field("yDim", yDim);
    v.Field("moveSpeed", moveSpeed);
    v.Field("Quad", quadPath);
    v.Field("PoolPosition", poolPositionPath);
    v.Field("LevelID", LevelID);
}

// Returns null when the quad is gone or has no mesh renderer, so callers test the result before
// use.
engine::Material* GameManager::BackgroundMaterial() const {
    engine::GameObject* quad = Quad.Get();
    auto* renderer = quad != nullptr ? quad->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer != nullptr ? &renderer->material() : nullptr;
}

// ---- level load --------------------------------------------------------------------------------------------------

int GameManager::NextLevelIndex(int levelIndex) {
    // At the last index the result is that index again, so the final level repeats. A value past
    // the end is pulled back to it as well.
    return levelIndex < kLastLevelIndex ? levelIndex + 1 : kLastLevelIndex;
}

void GameManager::EnterGame() {
    // GetInt gives 0 both for a missing key and for a stored 0, so this makes sure the key exists
    // and changes no progress.
    if (engine::PlayerPrefs::GetInt("Level", 0) == 0) engine::PlayerPrefs::SetInt("Level", 0);
    ReadLevel();
}

// Leaves a map in `map` whatever the state of the files. It starts at the file meant for this
// level and moves on until one is playable; LevelID is not touched, so the number shown and the
// stored progress stay the same.
void GameManager::LoadPlayableMap(int levelId) {
    const int wanted = Map::FileIndexForLevel(levelId);
    // A broken file must not stop the game: the next files stand in, the player's level number stays.
    for (int tries = 0; tries < Map::kAuthoredLevels; ++tries) {
        // The modulo wraps the search round to file 0 after the last one. With kAuthoredLevels
        // tries each file is tested once at most.
        const int file = (wanted + tries) % Map::kAuthoredLevels;
        map = Map(file, xDim, yDim);
        if (map.IsPlayable()) {
            if (tries > 0)
                engine::Debug::LogWarning("LEVEL: level index " + std::to_string(levelId) + " plays " + map.File() +
                                          " in place of " + Map::FilePath(wanted));
            return;
        }
        engine::Debug::LogError("LEVEL: " + map.File() + " " + map.Problem() + ", trying the next level file");
    }
    engine::Debug::LogError("LEVEL: no playable level file, playing the built-in two-cell level");
    map = Map::FromText(kFallbackLevel, "built-in level", xDim, yDim);
}

// Expects the previous board to be recycled already. The steps build on each other: index, map,
// objects, floor extent, camera, and the ball's input close to the end, when the board is in
// place.
void GameManager::ReadLevel() {
    ++loadCount_;
    GameScene* scene = GameScene::Instance();
    if (scene != nullptr) scene->SetRestartVisible(true);
    if (engine::Material* m = BackgroundMaterial()) m->mainTexture = finalBG;
    if (engine::GameObject* root = PoolPosition.Get()) {
        // Reset before the new objects are hung below this node: moving a parent afterwards would
        // carry its children along and shift the whole board.
        root->transform()->SetPosition({0, 0, 0});
        root->transform()->SetRotation(engine::Quat{});
    }
    LevelID = engine::PlayerPrefs::GetInt("Level", 0);
    // The clamp changes LevelID alone and leaves the stored value as it is. A stored -3 plays
    // index 0, shown as level 1.
    if (LevelID < 0) {
        engine::Debug::LogWarning("LEVEL: stored level " + std::to_string(LevelID) + " is negative, playing level 0");
        LevelID = 0;
    } else if (LevelID > kLastLevelIndex) {
        engine::Debug::LogWarning("LEVEL: stored level " + std::to_string(LevelID) +
                                  " is past the last level, playing " + std::to_string(kLastLevelIndex));
        LevelID = kLastLevelIndex;
    }
    // A daily stands in for the stored level without touching it, outside the skip offer, the guide and the economy.
    if (daily_) {
        map = Map::FromText(DailyPuzzle::LevelJson(daily_->grid), "Daily/" + daily_->date, xDim, yDim);
    } else {
        // Index 0, the first level, gets no skip offer.
        if (LevelID >= 1) StartKip();
        LoadPlayableMap(LevelID);
    }
    // From here on the level counts from one: index 4 is level 5. The guide hand, the camera table
    // and the bonus rule use this number.
    RealLevelID = LevelID + 1;
    if (!daily_ && scene != nullptr && RealLevelID >= 2 && RealLevelID <= 20) scene->ShowGuideHand();
    BuildLevel();
    if (engine::Animator* a = PlayAnimator.Get()) {
        // The ball comes from the pool with the animator state of its last use, so the three
        // parameters go back to zero.
        a->SetInteger("FanQiang", 0);
        a->SetInteger("HuiTan", 0);
        a->SetInteger("ZhuangQiang", 0);
    }
    // Has to follow BuildLevel, because it measures the placed tiles, and precede the next two
    // calls, which read Xmin to Ymax.
    CollectFloor();
    FrameCamera();
    HideDistantWalls();
    if (PlayerMove* ball = PlayerMove::Instance()) ball->isOperate = true;
    FinalLevelID = LevelID + 1;
    // Stops a daily short of the level caption and the call that tells the economy a level has
    // started.
    if (daily_) {
        if (scene != nullptr) scene->SetDailyCaption();
        return;
    }
    if (scene != nullptr) scene->SetLevelNumber(FinalLevelID);
    WZManage_Rs::OnGameStar();
}

// Each object placed is entered in AllLevelObject, the list Recycle works from; one fetched from
// the pool in another way would stay on the board. Gives null without a pool or when the pool has
// no object to give.
engine::GameObject* GameManager::Take(const char* name, maze::GridCell cell, float height) {
    Pool* pool = Pool::Instance();
    if (pool == nullptr) return nullptr;
    engine::GameObject* root = PoolPosition.Get();
    engine::GameObject* obj =
        pool->GetObj(name, root != nullptr ? root->transform() : nullptr, Map::CellToWorld(cell, height));
    if (obj != nullptr) AllLevelObject.emplace_back(obj);
    return obj;
}

// Walks all xDim by yDim cells and places what each code asks for. A code other than ball, floor
// or wall leaves the cell empty.
void GameManager::BuildLevel() {
    for (int x = 0; x < xDim; ++x) {
        for (int y = 0; y < yDim; ++y) {
            const int code = map.At({x, y});
            if (code == Map::kBall) {
                if (engine::GameObject* ball = Take(kBallName, {x, y}, PlayerMove::kBallHeight)) {
                    Ball = ball;
                    PlayAnimator = ball->GetComponent<engine::Animator>();
                    ApplySkin(ball);
                    if (auto* move = ball->GetComponent<PlayerMove>()) {
                        // Start and end on the same cell mean the ball has no slide under way,
                        // whatever the pooled object was doing before.
                        move->StartXPos = move->EndXPos = x;
                        move->StartYPos = move->EndYPos = y;
                        move->swipeCount = 0;  // the pooled ball counts each level, and a restart, from zero
                        move->DropQueuedMove();
                    }
                }
                // The ball's cell needs a tile of its own, as its code stands for the ball and not
                // for floor. It also counts towards the floor extent.
                if (engine::GameObject* tile = Take(kFloorName, {x, y}, 0.0f)) dimian = tile;
            } else if (code == Map::kFloor) {
                if (engine::GameObject* tile = Take(kFloorName, {x, y}, 0.0f)) dimian = tile;
            } else if (code == Map::kWall) {
                if (engine::GameObject* wall = Take(kWallName, {x, y}, 0.0f)) DefCube = wall;
            }
        }
    }
}

void GameManager::ApplySkin(engine::GameObject* ball) {
    // The skin sits on the ball's first child's second child (the skinned mesh).
    engine::Transform* first = ball->transform()->GetChild(0);
    engine::Transform* skin = first != nullptr ? first->GetChild(1) : nullptr;
    auto* renderer = skin != nullptr ? skin->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr) {
        engine::Debug::LogWarning("LEVEL: the ball has no skin mesh at child 0/1, skin not applied");
        return;
    }
    renderer->material().mainTexture = finalSkin;
}

// Finds the tiles by object name, so pooled tiles must keep the name kFloorName; a renamed one
// would drop out of the extent and be treated differently in Recycle.
void GameManager::CollectFloor() {
    dimian_List.clear();
    for (const auto& ref : AllLevelObject)
        if (engine::GameObject* obj = ref.Get(); obj != nullptr && obj->name() == kFloorName)
            dimian_List.push_back(ref);
    Xmax = GetXMax();
    Ymax = GetYMax();
    Xmin = GetXMin();
    Ymin = GetYMin();
}

namespace {
// Largest or smallest picked coordinate of the live objects, or 0 when there are none.
template <class Pick>
float Extreme(const std::vector<engine::Ref<engine::GameObject>>& list, Pick pick, bool max) {
    bool any = false;
    float best = 0.0f;
    for (const auto& ref : list) {
        engine::GameObject* obj = ref.Get();
        if (obj == nullptr) continue;
        const float v = pick(obj->transform()->position());
        // The first live object sets the start value. Starting from 0 would give 0 as the minimum
        // of 3 and 5.
        if (!any || (max ? v > best : v < best)) best = v;
        any = true;
    }
    return best;
}
}  // namespace

float GameManager::GetXMax() const {
    return Extreme(
        dimian_List, [](engine::Vec3 p) { return p.x; }, true);
}
// The board lies flat in the world, so its Y extent is read from z; the world's y is height.
float GameManager::GetYMax() const {
    return Extreme(
        dimian_List, [](engine::Vec3 p) { return p.z; }, true);
}
float GameManager::GetXMin() const {
    return Extreme(
        dimian_List, [](engine::Vec3 p) { return p.x; }, false);
}
float GameManager::GetYMin() const {
    return Extreme(
        dimian_List, [](engine::Vec3 p) { return p.z; }, false);
}

// ---- camera ------------------------------------------------------------------------------------------------------

void GameManager::FrameCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    // Centres the view on the floor's width: tiles from x 2 to 7 put the camera at 4.5. This
    // happens even when the table has no entry.
    cam->transform()->SetPosition({(Xmax + Xmin) / 2.0f, 31.0f, -2.0f});
    // A daily has a late level's size whatever level the player stands on, so it is framed as one.
    constexpr int kLateLevel = 100;
    // Rounded and not cut off, because a tile at 6.9999 has to count as 7 in the table's exact
    // comparisons.
    const auto frame = CameraFrameFor(daily_ ? kLateLevel : RealLevelID, static_cast<int>(std::lround(Xmax)),
                                      static_cast<int>(std::lround(Xmin)), static_cast<int>(std::lround(Ymax)));
    if (!frame) return;
    cam->fieldOfView = frame->fieldOfView;
    if (engine::Material* m = BackgroundMaterial()) m->mainTextureScale = frame->textureScale;
}

// Keeps the ring of walls one unit around the floor's bounding box: with Xmin 2 and Xmax 7, walls
// from x 1 to 8 stay. Hidden walls remain in AllLevelObject, so they still go back to the pool.
void GameManager::HideDistantWalls() {
    for (const auto& ref : AllLevelObject) {
        engine::GameObject* obj = ref.Get();
        if (obj == nullptr || obj->name() != kWallName) continue;
        const engine::Vec3 p = obj->transform()->position();
        if (p.x > Xmax + 1 || p.x < Xmin - 1 || p.z > Ymax + 1 || p.z < Ymin - 1) obj->SetActive(false);
    }
}

// ---- recycle and draws -------------------------------------------------------------------------------------------

void GameManager::Recycle() {
    // Safe to repeat: both lists are emptied at the end, so a second call finds nothing to return.
    Pool* pool = Pool::Instance();
    for (const auto& ref : AllLevelObject) {
        engine::GameObject* obj = ref.Get();
        if (obj == nullptr) continue;
        if (obj->name() == kFloorName) {
            if (auto* renderer = obj->GetComponent<engine::MeshRenderer>(); renderer != nullptr) {
                // Only painted tiles own a material; the others still share the floor's.
                if (renderer->HasOwnMaterial()) {
                    // Undoes the paint before the tile is reused, or the next level would open
                    // with coloured cells. The texture is put back only where it is empty.
                    engine::Material& m = renderer->material();
                    if (!(m.color == engine::Color::White())) m.color = engine::Color::White();
                    if (m.mainTexture.empty()) m.mainTexture = kFloorTexture;
                }
            }
        }
        if (pool != nullptr) pool->PushObj(obj->name(), obj);
    }
    AllLevelObject.clear();
    dimian_List.clear();
}

std::span<const engine::Color> GameManager::PaintColors() {
    return kColors;
}

std::span<const char* const> GameManager::Backgrounds() {
    return kBackgrounds;
}

std::span<const char* const> GameManager::Skins() {
    return kSkins;
}

void GameManager::GetColor() {
    // The array's size is the upper bound, which Range has to leave out: six colours give index 0
    // to 5. Two draws in a row can give the same colour.
    finalColor = kColors[engine::Random::Range(0, static_cast<int>(std::size(kColors)))];
}

void GameManager::GetBG() {
    finalBG = kBackgrounds[engine::Random::Range(0, static_cast<int>(std::size(kBackgrounds)))];
}

void GameManager::GetSkin() {
    finalSkin = kSkins[engine::Random::Range(0, static_cast<int>(std::size(kSkins)))];
}
