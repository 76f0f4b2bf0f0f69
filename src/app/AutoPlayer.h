#pragma once
// --autoplay N: solves each level the game builds and plays it through the real input path (a swipe per move,
// queued on the scripted input source), accepting whatever the economy's panels offer, for N won levels.
// Prints one line per level and a summary; then asks the loop to stop. Also owns the "maze" state-dump section.
//   Frame      call after every engine frame; false when the run should stop (exitCode() tells how it went)

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/LevelSolver.h"

namespace platform {
class ScriptedInputSource;
}

class AutoPlayer {
public:
    AutoPlayer(int levels, platform::ScriptedInputSource& input);

    [[nodiscard]] bool Frame();
    [[nodiscard]] int exitCode() const { return exitCode_; }

    static void AddDumpSection();         // "maze": level, file, grid rows, ball cell, uncoloured count
    static void AddExtrasDumpSections();
    static void AddDailyDumpSection();  // "daily": today's daily level and the player's standing  // "hint": the arrow
                                        // shown; "par": par, best, swipes, crown

    static constexpr float kSwipePixels = 40.0f;    // one frame of travel, far past the 4-pixel threshold
    static constexpr float kLevelTimeout = 120.0f;  // seconds of game time before a level counts as stuck
    static constexpr float kPanelPatience = 1.0f;   // seconds an economy panel may wait before we press it

private:
    [[nodiscard]] static engine::Vec2 SwipeStart();  // middle of the screen, over the maze
    void StartLevel();
    void Swipe(maze::Direction dir);
    [[nodiscard]] static bool PanelInTheWay();  // a panel other than the maze's own holds the attention
    void PressOfferedButton();
    bool Finish(int code);

    platform::ScriptedInputSource& input_;
    int levels_ = 0;
    int won_ = 0;
    int seenLoad_ = 0;
    std::vector<maze::Direction> moves_;
    std::size_t next_ = 0;
    int swipesTotal_ = 0;
    float levelTime_ = 0.0f;
    float waitTime_ = 0.0f;
    bool levelWon_ = false;
    int exitCode_ = 0;
    int level_ = 0;
    std::string file_;
};
