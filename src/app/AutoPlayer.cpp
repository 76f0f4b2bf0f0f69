/*
 * Plays levels without a person: every call of Frame waits, presses a button on an open panel or
 * queues one swipe from a solution computed when the level appeared. A changed load count in
 * GameManager marks a new level, which resets the per-level state and solves the grid again. Frame
 * is a chain of early returns, so the order of its checks decides what happens when several
 * conditions hold at once. The remaining functions register state-dump sections, whose callbacks
 * read the live game objects when called and return JSON text, with null or a default where an
 * object is absent.
 */
#include "app/AutoPlayer.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "core/GameData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/IClipboard.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/DailyPuzzle.h"
#include "game/DailyRecord.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/HintArrow.h"
#include "game/LevelHint.h"
#include "game/ParCaption.h"
#include "game/ParTip.h"
#include "game/PlayerMove.h"
#include "game/SwipeHand.h"
#include "platform/null/NullClipboard.h"
#include "platform/null/ScriptedInputSource.h"
#include "ui/PanelKeys.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

// Swiping carries on while one of these is the topmost panel, and their buttons are not pressed. A
// panel type missing here halts the swipes and gets its buttons pressed instead.
bool IsMazePanel(EUITYPE type) {
    return type == EUITYPE::GameScene || type == EUITYPE::UIGameTop_Rs || type == EUITYPE::UIGame ||
           type == EUITYPE::UIGift_Rs || type == EUITYPE::UIGuoChang;
}

// Searches depth first, a parent before its children and children in index order. A hidden object
// ends its whole branch, but a button that is not interactable does not: its children are still
// searched.
engine::Button* FirstPressable(engine::GameObject* go) {
    if (go == nullptr || !PanelKeys::IsShown(*go)) return nullptr;
    if (auto* b = go->GetComponent<engine::Button>(); b != nullptr && b->interactable) return b;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        if (auto* b = FirstPressable(go->transform()->GetChild(i)->gameObject())) return b;
    return nullptr;
}

// Any confirm or back button by name, shown or not.
bool HasNamedButton(engine::GameObject& root) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren<engine::Button>(buttons, false);
    for (const engine::Button* b : buttons)
        if (PanelKeys::IsConfirmOrBackName(b->gameObject()->name())) return true;
    return false;
}

// An unknown code still yields one character, so a grid row keeps the width of the map.
char CellChar(int code) {
    switch (code) {
        case Map::kWall:
            return '#';
        case Map::kFloor:
            return '.';
        case Map::kBall:
            return 'o';
        case Map::kPainted:
            return '*';
        default:
            return '?';
    }
}

}  // namespace

// The input source is held by reference, so it must outlive this object.
AutoPlayer::AutoPlayer(int levels, platform::ScriptedInputSource& input) : input_(input), levels_(levels) {}

void AutoPlayer::AddDumpSection() {
    StateDump::AddSection("maze", [] {
        const GameManager* gm = GameManager::Instance();
        // A width of zero means no level has been built yet; the section is then null rather than
        // an empty grid.
        if (gm == nullptr || gm->map.Width() == 0) return std::string("null");
        const Map& map = gm->map;
        std::string rows;
        // Top row first, as the player sees it.
        for (int y = map.Height() - 1; y >= 0; --y) {
            // Only the first row finds the text empty and goes without a comma: rows #o# and ###
            // give "#o#","###".
            rows += rows.empty() ? "\"" : ",\"";
            for (int x = 0; x < map.Width(); ++x) rows += CellChar(map.At({x, y}));
            rows += '"';
        }
        std::string ball = "null";
        if (const PlayerMove* move = PlayerMove::Instance())
            ball = "{\"x\":" + std::to_string(move->StartXPos) + ",\"y\":" + std::to_string(move->StartYPos) + "}";
        // The level is written as stored, while the autoplay lines print it plus one: level 4 here
        // is level 5 there. The uncoloured figure is the same floor count that Frame tests for a
        // win.
        return "{\"level\":" + std::to_string(gm->LevelID) + ",\"file\":\"" + map.File() + "\",\"ball\":" + ball +
               ",\"uncoloured\":" + std::to_string(map.Count(Map::kFloor)) + ",\"grid\":[" + rows + "]}";
    });
}

// The game screen's extras, found through the game panel (no instance of their own).
template <typename T>
const T* GamePanelPart(std::string_view path) {
    // A missing scene and a missing path both give null, so callers handle absence in one place.
    const GameScene* scene = GameScene::Instance();
    const engine::Transform* t = scene != nullptr ? scene->transform()->Find(path) : nullptr;
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

void AutoPlayer::AddExtrasDumpSections() {
    StateDump::AddSection("hint", [] {
        const HintArrow* hint = GamePanelPart<HintArrow>("Hint");
        return "\"" + std::string(LevelHint::ToString(hint != nullptr ? hint->Shown() : HintAnswer{})) + "\"";
    });
    StateDump::AddSection("guideHand", [] {
        const SwipeHand* hand = GamePanelPart<SwipeHand>("GuideHand");
        return "\"" + std::string(LevelHint::ToString(hand != nullptr ? hand->Shown() : HintAnswer{})) + "\"";
    });
    StateDump::AddSection("par", [] {
        const ParCaption* caption = GamePanelPart<ParCaption>("topNode/ParCaption");
        if (caption == nullptr) return std::string("null");
        const ParTip* tip = GamePanelPart<ParTip>("topNode/ParCaption/ParTip");
        // An unset number becomes a bare null, which a reader can tell from 0: par 12 with no best
        // gives "par":12,"best":null.
        auto number = [](std::optional<int> v) { return v ? std::to_string(*v) : std::string("null"); };
        return "{\"par\":" + number(caption->Par()) + ",\"best\":" + number(caption->Best()) +
               ",\"swipes\":" + std::to_string(caption->Swipes()) +
               ",\"crown\":" + (caption->HasCrown() ? "true" : "false") + ",\"tip\":\"" +
               std::string(ParTip::ToString(tip != nullptr ? tip->Showing() : ParTip::Shown::None)) + "\"}";
    });
}

void AutoPlayer::AddDailyDumpSection() {
    StateDump::AddSection("daily", [] {
        const GameManager* gm = GameManager::Instance();
        const bool playing = gm != nullptr && gm->Daily() != nullptr;
        // A daily level in play is reported even if the date has changed since it began. The
        // standing is then loaded by that level's own date, so both describe the same puzzle.
        const DailyLevel level = playing ? *gm->Daily() : DailyPuzzle::ForDate(DailyPuzzle::Today());
        const DailyStanding standing = DailyRecord::Load(level.date);
        // Both branches of each conditional are wrapped in json because a number and nullptr have
        // no common type there.
        nlohmann::json j{{"date", level.date},
                         {"id", level.id},
                         {"par", level.IsValid() ? nlohmann::json(level.shortest.par) : nlohmann::json(nullptr)},
                         {"best", standing.best ? nlohmann::json(*standing.best) : nlohmann::json(nullptr)},
                         {"won", standing.won},
                         {"streak", standing.streak},
                         {"bestStreak", standing.bestStreak},
                         {"playing", playing}};
        // What SHARE put on the clipboard of a headless run.
        const auto* clipboard = dynamic_cast<const engine::NullClipboard*>(engine::IClipboard::Current());
        j["copied"] = clipboard != nullptr ? clipboard->Text() : std::string();
        return j.dump();
    });
}

// Runs once per load, with gm already checked by Frame. A reload of the same level also counts as
// new and is solved from the grid as it stands.
void AutoPlayer::StartLevel() {
    GameManager* gm = GameManager::Instance();
    seenLoad_ = gm->LoadCount();
    level_ = gm->LevelID;
    file_ = gm->map.File();
    levelTime_ = 0.0f;
    waitTime_ = 0.0f;
    levelWon_ = false;
    next_ = 0;
    // Cleared first, so a failed solve leaves an empty list, which Frame reports as no solution,
    // and not the last level's moves.
    moves_.clear();
    if (auto solved = maze::SolveLevel(gm->map.ToLevelGrid())) moves_ = std::move(*solved);
}

// Frame probes this same point for panels before swiping, so the test covers the spot where the
// finger goes down.
engine::Vec2 AutoPlayer::SwipeStart() {
    return {engine::Screen::width * 0.5f, engine::Screen::height * 0.5f};
}

// Screen y grows upwards. On a 540 by 960 screen a swipe starts at (270, 480); Up ends at (270,
// 520) and Left at (230, 480).
void AutoPlayer::Swipe(maze::Direction dir) {
    const engine::Vec2 from = SwipeStart();
    engine::Vec2 to = from;
    switch (dir) {
        case maze::Direction::Up:
            to.y += kSwipePixels;
            break;
        case maze::Direction::Down:
            to.y -= kSwipePixels;
            break;
        case maze::Direction::Left:
            to.x -= kSwipePixels;
            break;
        case maze::Direction::Right:
            to.x += kSwipePixels;
            break;
    }
    // This only queues the swipe; Frame holds the next one back until the source has no pending
    // frames.
    input_.Swipe(from, to, 1);
    ++swipesTotal_;
}

bool AutoPlayer::PanelInTheWay() {
    UIManager* ui = UIManager::Instance();
    const UIBase* top = ui != nullptr ? ui->GetHandleAbleUI() : nullptr;
    return top != nullptr && !IsMazePanel(top->UIType);
}

// Checks the top panel again because Frame also calls this after a win, when there may be no panel
// yet. It then does nothing, and Frame tries again after another kPanelPatience.
void AutoPlayer::PressOfferedButton() {
    UIManager* ui = UIManager::Instance();
    UIBase* top = ui != nullptr ? ui->GetHandleAbleUI() : nullptr;
    if (top == nullptr || IsMazePanel(top->UIType)) return;
    // As a player would: the button Enter presses, else the one Esc presses (a rating prompt is declined),
    // else the first one offered.
    engine::Button* button = PanelKeys::ConfirmButton();
    if (button == nullptr) button = PanelKeys::BackButton();
    // A close or confirm button still growing in is what the player waits for; guessing another (a rating
    // star) would take a path no player chose.
    if (button == nullptr && HasNamedButton(*top->gameObject())) return;
    // Reached only when the panel has no confirm or back button at all, shown or hidden.
    if (button == nullptr) button = FirstPressable(top->gameObject());
    if (button != nullptr) {
        std::cout << "autoplay: pressed " << button->gameObject()->Path() << std::endl;
        (void)button->Invoke();
    }
}

// Returns false in every case so that Frame can end the run with a single return. Any code other
// than 0 marks the summary as stopped early.
bool AutoPlayer::Finish(int code) {
    exitCode_ = code;
    std::cout << "autoplay: " << won_ << " of " << levels_ << " levels won, " << swipesTotal_ << " swipes, "
              << engine::Time::time << " s of game time, diamonds " << WZManage_Rs::GetDiamondStr() << ", coins "
              << WZManage_Rs::GetJinBiStr(WZManage_Rs::Data().jinBi) << (code == 0 ? "" : ", stopped early")
              << std::endl;
    engine::Application::Quit();
    return false;
}

bool AutoPlayer::Frame() {
    GameManager* gm = GameManager::Instance();
    PlayerMove* ball = PlayerMove::Instance();
    // The level clock starts with the first level, so the total game time serves as the limit
    // until then.
    if (gm == nullptr || gm->LoadCount() == 0) {
        // A scene that never builds a level must not keep a headless run going for ever.
        if (engine::Time::time <= kLevelTimeout) return true;
        std::cout << "autoplay: no level was built after " << kLevelTimeout << " s" << std::endl;
        return Finish(1);
    }
    if (gm->LoadCount() != seenLoad_) {
        // The target is tested when the next level loads, not at the win, so the panels after the
        // last win are played through as well. With a target of 3, the run ends at the first load
        // after the third win.
        if (won_ >= levels_) return Finish(0);
        StartLevel();
        if (moves_.empty()) {
            std::cout << "autoplay: level " << level_ + 1 << " (" << file_ << ") has no solution" << std::endl;
            return Finish(1);
        }
    }
    // The clock also runs during panel waits and after a win, so a flow that never reaches the
    // next level ends the run too.
    levelTime_ += engine::Time::deltaTime;
    if (levelTime_ > kLevelTimeout) {
        std::cout << "autoplay: level " << level_ + 1 << " (" << file_ << ") not won after " << kLevelTimeout << " s, "
                  << gm->map.Count(Map::kFloor) << " cells left" << std::endl;
        return Finish(1);
    }
    // The last cell can be painted while the ball still rolls, so the win waits for it to rest.
    // levelWon_ keeps the win from being counted again in later frames.
    if (!levelWon_ && gm->map.Count(Map::kFloor) == 0 && ball != nullptr && !ball->isMove) {
        levelWon_ = true;
        ++won_;
        std::cout << "autoplay: level " << level_ + 1 << " (" << file_ << ") won in " << next_ << " swipes, "
                  << levelTime_ << " s" << std::endl;
    }
    if (levelWon_ || PanelInTheWay()) {
        // The economy's panels wait for the player: after a win, on a first entry before the first level (game
        // choice, big gift), mid-level (a gift caught in flight) and as the next level comes (the rating prompt).
        // Take what they offer after a moment.
        waitTime_ += engine::Time::deltaTime;
        if (waitTime_ >= kPanelPatience) {
            // Starting over gives the game another full kPanelPatience to react before the next
            // press.
            waitTime_ = 0.0f;
            PressOfferedButton();
        }
        return true;
    }
    // The solution is a fixed sequence in which each move starts where the last one ended. A swipe
    // sent while the ball rolls or input is locked could be lost and put the later ones out of
    // step.
    if (input_.PendingFrames() > 0 || ball == nullptr || ball->isMove || !ball->isOperate || ball->CheckUIOpen())
        return true;
    // A finger on a panel (the transition still revealing the level) would not reach the maze.
    if (engine::EventSystem::RaycastTop(SwipeStart()) != nullptr) return true;
    // Once the moves are used up without a win nothing more is sent, and the level timeout ends
    // the run.
    if (next_ < moves_.size()) Swipe(moves_[next_++]);
    return true;
}
