/*
 * Holds the quit flags and the pause, focus and quit listeners in one process-wide state. Adding a
 * listener returns a handle, which is the key for removing it again. The Notify functions call a
 * copied list, so listeners may change the registrations while they run. There is no lock, so
 * calls from several threads need outside ordering.
 */
#include "engine/Application.h"

#include <map>
#include <vector>

namespace engine {
namespace {

template <class Fn>
struct Listeners {
    std::map<int, Fn> byHandle;  // handles grow, so map order is the order added
    int next = 1;

    int Add(Fn fn) {
        byHandle.emplace(next, std::move(fn));
        return next++;
    }

    // A copy, so a listener may add or remove listeners while it runs.
    std::vector<Fn> Snapshot() const {
        // A listener removed during a notification still runs in that pass if its turn has not
        // come; one added then waits for the next pass.
        std::vector<Fn> list;
        for (const auto& entry : byHandle) list.push_back(entry.second);
        return list;
    }
};

struct AppState {
    bool quitRequested = false;
    bool quitNotified = false;
    Listeners<std::function<void(bool)>> pause;
    Listeners<std::function<void(bool)>> focus;
    Listeners<std::function<void()>> quit;
};

AppState& App() {
    static AppState state;
    return state;
}

}  // namespace

void Application::Quit() {
    App().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return App().quitRequested;
}

// Clearing quitNotified too lets the quit listeners run again in the next session.
void Application::ResetQuitRequest() {
    App().quitRequested = false;
    App().quitNotified = false;
}

int Application::AddPauseListener(std::function<void(bool)> listener) {
    return App().pause.Add(std::move(listener));
}
int Application::AddFocusListener(std::function<void(bool)> listener) {
    return App().focus.Add(std::move(listener));
}
int Application::AddQuitListener(std::function<void()> listener) {
    return App().quit.Add(std::move(listener));
}
void Application::RemovePauseListener(int handle) {
    App().pause.byHandle.erase(handle);
}
void Application::RemoveFocusListener(int handle) {
    App().focus.byHandle.erase(handle);
}
void Application::RemoveQuitListener(int handle) {
    App().quit.byHandle.erase(handle);
}

void Application::NotifyPause(bool paused) {
    for (const auto& fn : App().pause.Snapshot()) fn(paused);
}

void Application::NotifyFocus(bool hasFocus) {
    for (const auto& fn : App().focus.Snapshot()) fn(hasFocus);
}

void Application::NotifyQuit() {
    if (App().quitNotified) return;
    // Set before the calls, so a listener that triggers NotifyQuit again does not start a second
    // round.
    App().quitNotified = true;
    for (const auto& fn : App().quit.Snapshot()) fn();
}

// Paths are empty until boot fills them; a test that needs one sets it after the reset.
void Application::Reset() {
    persistentDataPath.clear();
    streamingAssetsPath.clear();
    resourcesPath.clear();
    dataPath.clear();
    targetFrameRate = -1;
    multiTouchEnabled = true;
    platform = "Linux";
    internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // Handle counters restart at 1 as well, so a handle kept from before the reset could remove a
    // newer listener.
    App() = AppState{};
}

}  // namespace engine
