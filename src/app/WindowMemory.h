#pragma once
// Where the desktop window was and how big, kept in window.json beside the preference store so the next start
// opens it the same way. Plain functions: the window hands in the connected displays, so tests need no window.
//   Load      file -> placement; empty (one log line) for a missing, unreadable or broken file
//   Save      placement -> file, written beside it and renamed over, so a crash leaves the old or the new file
//   Resolve   the command line, the saved placement and the displays -> what the window opens with

#include <optional>
#include <string>
#include <vector>

#include "app/Cli.h"

struct WindowPlacement {
    int width = 540;  // logical pixels: the windowed size, also while full screen
    int height = 960;
    std::optional<int> x, y;  // top-left in desktop coordinates; empty = centred on the first display
    bool fullscreen = false;
    int maxFps = 0;  // frames a second at most; 0 = the display's refresh rate (written only when set)
    bool operator==(const WindowPlacement&) const = default;
};

struct DisplayRect {
    int x = 0, y = 0, w = 0, h = 0;  // desktop coordinates of one connected display
};

class WindowMemory {
public:
    static constexpr const char* kFileName = "window.json";  // in the data directory
    // The window's own limits: smaller cannot be laid out, larger is no screen anyone has.
    static constexpr int kMinWidth = 90, kMaxWidth = 8192;
    static constexpr int kMinHeight = 160, kMaxHeight = 8192;
    static constexpr int kMaxFps = 1000;

    [[nodiscard]] static std::string PathIn(const std::string& dataDir);
    [[nodiscard]] static std::optional<WindowPlacement> Load(const std::string& path);          // missing file: silent
    [[nodiscard]] static bool Save(const std::string& path, const WindowPlacement& placement);  // false: logged
    // --width/--height, --fullscreen and --max-fps win over the saved values; a saved position is kept only when the
    // window's title strip would land on one of `displays`, so it never opens out of reach.
    [[nodiscard]] static WindowPlacement Resolve(const Options& options, const std::optional<WindowPlacement>& saved,
                                                 const std::vector<DisplayRect>& displays);
};
