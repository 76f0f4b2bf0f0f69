#pragma once
// The system clipboard, for a line the player may paste elsewhere (a daily result). The desktop backend hands the
// text to the system; the headless one keeps the last text so tests and the state dump can read it.
//   SetText             true when the text reached the clipboard
//   Current/SetCurrent  the backend the app installed; nullptr before (callers then say nothing was copied)

#include <string_view>

namespace engine {

class IClipboard {
public:
    virtual ~IClipboard() = default;

    virtual bool SetText(std::string_view text) = 0;

    static IClipboard* Current();                   // not owned
    static void SetCurrent(IClipboard* clipboard);  // clear it before destroying the backend
};

}  // namespace engine
