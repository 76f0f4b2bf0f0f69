#pragma once
// Brings one run of the game up and down: paths, log file, preference store, clock, random seed, the scene.
// Both the headless runner and the window loop use it, so everything above the engine runs the same.
//   Start   false when the run cannot start (logged); Stop must still be called
//   Frame   one engine frame of unscaledDeltaTime seconds (the fake clock moves with it in headless runs)
//   Stop    quit event (saves), scene torn down, preference store closed

#include <memory>
#include <string>

#include "app/Cli.h"

namespace engine {
class FakeClock;
class IHttpClient;
class ICrashReporter;
class INativeRuntime;
class IClipboard;
class IUrlOpener;
}  // namespace engine

class Boot {
public:
    explicit Boot(Options options);
    ~Boot();
    Boot(const Boot&) = delete;  // owns the run's global state
    Boot& operator=(const Boot&) = delete;

    [[nodiscard]] bool Start();
    void Frame(float unscaledDeltaTime);
    void Stop();

    [[nodiscard]] const Options& options() const { return options_; }
    [[nodiscard]] engine::FakeClock* fakeClock() const { return fakeClock_.get(); }  // headless only
    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }

    [[nodiscard]] static std::string FindAssets(const std::string& requested);  // "" when none found
    [[nodiscard]] static std::string DefaultDataDir();

private:
    void BuildScene();
    void ChooseSdkStandIns();

    Options options_;
    std::string dataDir_;
    std::unique_ptr<engine::FakeClock> fakeClock_;
    std::unique_ptr<engine::IHttpClient> http_;
    std::unique_ptr<engine::ICrashReporter> crashReporter_;
    std::unique_ptr<engine::IUrlOpener> urlOpener_;
    std::unique_ptr<engine::IClipboard> clipboard_;
    std::unique_ptr<engine::INativeRuntime> nativeRuntime_;  // --proxy recording|broken
    int httpHook_ = 0;
    bool started_ = false;
    bool stopped_ = false;
};
