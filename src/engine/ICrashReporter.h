#pragma once
// Writes a report when the game dies of a fatal signal or an uncaught exception, and tells on the next start
// that a report was left behind. Reports stay on this device; handing them on is one seam of the backend.
//   Start                       install the handlers for an app id; logs reports left by an earlier run
//   EnableUncaughtErrorHandler  also report uncaught exceptions
//   Stop                        remove the handlers

#include <string_view>

namespace engine {

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void Start(std::string_view appId) = 0;  // Start/Stop pair; a second Start is ignored
    virtual void EnableUncaughtErrorHandler() = 0;   // after Start
    virtual void Stop() = 0;
};

}  // namespace engine
