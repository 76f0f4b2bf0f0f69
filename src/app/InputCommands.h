#pragma once
// The script commands that act as the player: swipe, drag, tap and key go through the real pointer and key
// input (a scripted input source the engine polls like the window); screenshot draws through the run's
// platform. Positions are screen pixels, origin bottom-left, y up: the space of the pointer and of node rects
// (540×960 headless unless --width/--height say otherwise; the drawable size in a window).
//   swipe left|right|up|down          a quick flick from the screen's centre
//   drag X Y DX DY FRAMES             press at (X, Y), FRAMES even moves to (X+DX, Y+DY), release
//   drag PATH DX DY FRAMES            the same from the centre of the node at PATH (it must be active)
//   tap PATH / key NAME / screenshot FILE

class RunPlatform;
class ScriptRunner;

namespace platform {
class ScriptedInputSource;
}

// Script coordinates beyond this are a wrong step rather than a pointer somewhere in the next town.
inline constexpr float kScriptMaxPixels = 100000.0f;

class InputCommands {
public:
    // Both must outlive the runner; screenshots fail when platform is nullptr (help listing, no GL).
    static void Add(ScriptRunner& runner, platform::ScriptedInputSource& input, RunPlatform* platform);
};
