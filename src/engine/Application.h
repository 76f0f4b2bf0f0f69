#pragma once
// Process-wide application facts and life-cycle events. Boot fills the paths; the app loop calls the Notify*
// functions when the window is hidden/shown, loses/gains focus or is about to quit.
//   paths            persistentDataPath (writable data dir), streamingAssetsPath, resourcesPath, dataPath
//   settings         targetFrameRate, multiTouchEnabled, platform, version, internetReachability
//   quitting         Quit() asks the loop to stop at the end of the frame; IsQuitRequested() tells it
//   listeners        Add*Listener returns a handle for Remove*Listener; listeners run in the order added

#include "engine/ProcessState.h"

#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // paths (absolute, no trailing separator)
    inline static std::string persistentDataPath;   // prefs, local storage, logs; set at boot
    inline static std::string streamingAssetsPath;  // assets/StreamingAssets
    inline static std::string resourcesPath;        // assets/Resources
    inline static std::string dataPath;             // assets

    // settings
    inline static int targetFrameRate = -1;        // frames per second; -1 = as fast as the display allows
    inline static bool multiTouchEnabled = true;   // false: only the first touch is reported
    inline static std::string platform = "Linux";  // "Android" on a device
    inline static std::string version = "0.1.0";   // set at boot from the build settings
    inline static NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    // quitting
    static void Quit();  // the loop ends after the current frame
    [[nodiscard]] static bool IsQuitRequested();
    static void ResetQuitRequest();  // tests that run several sessions in one process
    static void Reset();             // paths empty, settings, listeners and quitting as at start (tests)

    // listeners
    [[nodiscard]] static int AddPauseListener(std::function<void(bool)> listener);  // true = paused
    [[nodiscard]] static int AddFocusListener(std::function<void(bool)> listener);  // true = has focus
    [[nodiscard]] static int AddQuitListener(std::function<void()> listener);
    static void RemovePauseListener(int handle);
    static void RemoveFocusListener(int handle);
    static void RemoveQuitListener(int handle);

    // events, called by the app loop
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool hasFocus);
    static void NotifyQuit();  // once per run; later calls do nothing
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kApplicationRegistered =
    ProcessState::Register("Application", ResetStage::Settings, &Application::Reset);

}  // namespace engine
