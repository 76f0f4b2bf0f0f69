/*
 * Starts, ticks and shuts down one run of the game from a set of options. Start settles the
 * folders, fills process-wide slots such as the clock, network client and clipboard, opens the
 * preferences and only then builds the scene, whose behaviours rely on them. Boot owns the objects
 * behind those slots while the slots hold plain pointers, so Stop takes down the scene first and
 * then detaches services before they are freed. Frame advances the optional fake clock and the
 * world together.
 */
#include "app/Boot.h"

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "BuildSettings.h"
#include "app/BaseScene_Rs.h"
#include "app/PanelCommands.h"
#include "core/GameComponents.h"
#include "economy/WZManage_Rs.h"
#include "engine/AdvertOutcome.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/IAudioDevice.h"
#include "engine/IHttpClient.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SystemLanguage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/null/NullClipboard.h"
#include "platform/null/NullUrlOpener.h"
#include "platform/null/PosixCrashReporter.h"
#include "platform/null/RecordingNativeRuntime.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "sdk/OnlineTimeHttp_Rs.h"
#include "sdk/SDKManager.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/proxy/DefaultProxy.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScenePrefab = "Prefab/GameScene";
constexpr std::chrono::milliseconds kQuitDrainTime{2000};  // longest wait for open requests at quit

// Asks Linux for the path of the running program. On failure the result is empty, and FindAssets
// then skips the folders relative to the program.
std::string ExeDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : exe.parent_path().string();
}

// One of the two subfolders is enough. The error_code overloads make a missing or unreadable path
// count as a no instead of throwing.
bool LooksLikeAssets(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "StreamingAssets", ec) || fs::is_directory(p / "Resources", ec);
}

}  // namespace

Boot::Boot(Options options) : options_(std::move(options)) {}

// Covers a caller that never called Stop; after an explicit Stop this does nothing.
Boot::~Boot() {
    Stop();
}

// Returns the first candidate that looks like an asset folder, or an empty string. The order is
// the environment variable, the installed location, folders near the program and last the one set
// at build time.
std::string Boot::FindAssets(const std::string& requested) {
    std::vector<fs::path> candidates;
    // A requested folder is final: if it does not fit, no other is tried, so a mistyped path shows
    // up as an error.
    if (!requested.empty()) return LooksLikeAssets(requested) ? fs::absolute(requested).string() : std::string{};
    if (const char* env = std::getenv("TINTMAZE_ASSETS")) candidates.emplace_back(env);
    const std::string exe = ExeDir();
    if (!exe.empty()) {
        // An installed game: /usr/games/tintmaze finds /usr/share/games/tintmaze, wherever the tree was unpacked.
        candidates.push_back(fs::path(exe) / ".." / "share" / "games" / "tintmaze");
        // For a program in /src/build/release these three try /src/build/release/assets,
        // /src/build/assets and /src/assets.
        candidates.push_back(fs::path(exe) / "assets");
        candidates.push_back(fs::path(exe) / ".." / "assets");
        candidates.push_back(fs::path(exe) / ".." / ".." / "assets");
    }
#ifdef TINTMAZE_SOURCE_ASSETS
    candidates.emplace_back(TINTMAZE_SOURCE_ASSETS);
#endif
    // weakly_canonical removes the ".." parts, so /usr/games/../share/games/tintmaze becomes
    // /usr/share/games/tintmaze.
    for (const fs::path& c : candidates)
        if (LooksLikeAssets(c)) return fs::weakly_canonical(c).string();
    return {};
}

// An empty variable counts as unset; otherwise the path would become relative to the working
// directory. With only HOME=/home/u the result is /home/u/.local/share/tintmaze.
std::string Boot::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return (fs::path(xdg) / "tintmaze").string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (fs::path(home) / ".local" / "share" / "tintmaze").string();
    return (fs::temp_directory_path() / "tintmaze").string();
}

bool Boot::Start() {
    // Set before anything can fail, so that Stop also cleans up after a Start that returned false.
    started_ = true;
    engine::Debug::SetStderrEnabled(!options_.quiet);
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec || !fs::is_directory(dataDir_)) {
        engine::Debug::LogError("BOOT: cannot create the data folder '" + dataDir_ + "': " + ec.message());
        return false;
    }
    // Made absolute so that a later change of working directory cannot move the saves. The log
    // file is set only now because its folder has to exist.
    dataDir_ = fs::absolute(dataDir_).string();
    engine::Debug::SetLogFile((fs::path(dataDir_) / "tintmaze.log").string());

    const std::string assets = FindAssets(options_.assets);
    if (assets.empty()) {
        engine::Debug::LogError("BOOT: no asset folder found (looked next to the program; use --assets DIR)");
        return false;
    }
    engine::Debug::Log("BOOT: assets from '" + assets + "', saves in '" + dataDir_ + "'");
    engine::Application::persistentDataPath = dataDir_;
    engine::Application::dataPath = assets;
    engine::Application::streamingAssetsPath = (fs::path(assets) / "StreamingAssets").string();
    engine::Application::resourcesPath = (fs::path(assets) / "Resources").string();
    engine::Application::version = buildsettings::kVersion;
    // The request belongs to the process, so one left by an earlier Boot would otherwise carry
    // over into this run.
    engine::Application::ResetQuitRequest();

    // A window given --clock runs a fake clock too, advanced by real frame time: screenshots and checks of a
    // date's screens can be taken in a real window.
    if (options_.headless || !options_.clock.empty()) {
        fakeClock_ = std::make_unique<engine::FakeClock>();
        if (!options_.clock.empty()) {
            // An unreadable date ends the start here, before the fake clock is installed.
            if (!fakeClock_->SetIso(options_.clock)) return false;
        } else {
            // Without a given date, a headless run begins at the current time and from then on
            // moves only with the deltas passed to Frame. The time is read before the fake clock
            // takes over below.
            fakeClock_->Set(engine::Clock::NowLocal());
        }
        engine::Clock::Set(fakeClock_.get());
    }
    // A given seed makes the random sequence repeatable. Otherwise the tick count is cut down to
    // unsigned, which keeps its low, fastest-changing bits.
    const auto seed = options_.seedGiven
                          ? options_.seed
                          : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    engine::Time::Reset();
    // Nothing in a running game reads what the stand-in audio device heard.
    engine::AudioOutput::Null().isRecording = false;

    // Network answers are handed to the game once a frame, on the main thread.
    http_ = std::make_unique<platform::CurlHttpClient>();
    engine::IHttpClient::SetCurrent(http_.get());
    // The hook captures a plain pointer to the client, so Stop must remove the hook before it
    // frees http_.
    httpHook_ = engine::World::Get().AddHook(engine::FramePhase::LateFrame, [client = http_.get()] { client->Poll(); });
    if (options_.statsUrlGiven) sdk::OnlineTimeHttp_Rs::SetBaseUrl(options_.statsUrl);
    engine::SystemLanguage::SetOverride(options_.lang);
    // Must be set before BuildScene, because BaseScene_Rs calls InitDebugConfig as it awakes.
    WZManage_Rs::debugConfigFile = options_.debugConfig;
    ChooseSdkStandIns();

    // Opened ahead of the scene so that behaviours find the store as they awake. Unlike a missing
    // folder, a failure here does not stop the start.
    if (!engine::PlayerPrefs::Open((fs::path(dataDir_) / "prefs.sqlite").string()))
        engine::Debug::LogWarning("BOOT: preference store not opened, this run keeps nothing");
    BuildScene();
    PanelCommands::Install();  // panel script commands and dump section; a UI root if the scene has none
    return true;
}

// Runs before the scene is built, so the bridge and services are chosen by the time game code asks
// for them. Any proxy name other than empty, recording or broken selects the platform bridge.
void Boot::ChooseSdkStandIns() {
    using sdk::bridge::BridgeKind;
    sdk::bridge::Mgr& mgr = sdk::bridge::Mgr::Instance();
    engine::AdvertOutcome::Reset();
    if (!engine::AdvertOutcome::ApplyRunOption(options_.advertOutcome))
        engine::Debug::LogWarning("BOOT: advert outcome '" + options_.advertOutcome +
                                  "' not understood, adverts reward");
    if (options_.proxy == "empty") {
        mgr.SetBridgeChoice(BridgeKind::Empty);
    } else if (options_.proxy == "recording") {
        auto runtime = std::make_unique<engine::RecordingNativeRuntime>();
        runtime->SetAutoCallbacks(true);
        // The manager gets a plain pointer, and ownership then moves to nativeRuntime_. Moving the
        // unique_ptr does not move the object, so the pointer stays valid.
        mgr.SetBridgeChoice(BridgeKind::Native, runtime.get());
        nativeRuntime_ = std::move(runtime);
    } else if (options_.proxy == "broken") {
        // A device whose native SDK did not load: the bridge class is missing, so starting the bridge fails
        // and the game carries on with the empty stand-in.
        auto runtime = std::make_unique<engine::RecordingNativeRuntime>();
        runtime->SetBridgeMissing(true);
        mgr.SetBridgeChoice(BridgeKind::Native, runtime.get());
        nativeRuntime_ = std::move(runtime);
    } else {
        mgr.SetBridgeChoice(BridgeKind::Platform);
    }
    if (!options_.ab.empty()) {
        const auto text = engine::FileSystem::ReadAllBytes(options_.ab);
        if (text) {
            sdk::bridge::proxy::DefaultProxy::SetTestJson(*text);
        } else {
            // An unreadable A/B file only costs the test switches; the start goes on.
            engine::Debug::LogWarning("BOOT: cannot read the A/B file '" + options_.ab + "', built-in switches used");
        }
    }
    // Needs the final data folder, so this function must not run before Start has settled
    // dataDir_.
    crashReporter_ = std::make_unique<engine::PosixCrashReporter>(dataDir_, buildsettings::kVersion);
    GF::SDKManager::SetCrashReporter(crashReporter_.get());
    // Headless runs record the pages they would open; a player's desktop opens them.
    if (options_.headless) {
        urlOpener_ = std::make_unique<engine::NullUrlOpener>();
        clipboard_ = std::make_unique<engine::NullClipboard>();
    } else {
        urlOpener_ = std::make_unique<platform::SdlUrlOpener>();
        clipboard_ = std::make_unique<platform::SdlClipboard>();
    }
    engine::IClipboard::SetCurrent(clipboard_.get());
    GF::SDKManager::SetUrlOpener(urlOpener_.get());
}

void Boot::BuildScene() {
    // The component registry is shared by the whole process, so a second Boot in the same run must
    // not register the types again.
    static bool registered = false;
    if (!registered) RegisterGameComponents(engine::ComponentRegistry::Get());
    registered = true;
    // The scene is content: a prefab whose root carries BaseScene_Rs and whose children (panel manager, audio,
    // SDK client, level controller, camera) awake first. Without it the game still starts, empty.
    if (engine::PrefabLoader::Exists(kScenePrefab)) {
        // A prefab that exists but fails to load falls through to the empty scene below, with an
        // error in the log.
        if (engine::PrefabLoader::Instantiate(kScenePrefab) != nullptr) return;
        engine::Debug::LogError(std::string("BOOT: scene '") + kScenePrefab +
                                "' did not load, starting an empty scene");
    }
    engine::GameObject* root = engine::GameObject::Create("Scene");
    // Even the empty scene needs this behaviour: its Awake initialises App_Rs and connects the
    // economy and panel hooks.
    root->AddComponent<BaseScene_Rs>();
}

// The fake clock moves before the tick, so code running in this frame already reads the new time.
// Sixty calls with 1/60 advance it by about one second.
void Boot::Frame(float unscaledDeltaTime) {
    if (fakeClock_) fakeClock_->Advance(unscaledDeltaTime);
    engine::World::Get().Tick(unscaledDeltaTime);
}

void Boot::Stop() {
    // Does nothing before Start or on a second call. stopped_ is not reset, so a Boot object
    // serves a single run.
    if (!started_ || stopped_) return;
    stopped_ = true;
    // The scene's quit listener saves the game and backs up the preferences, so this must come
    // while both the scene and the store exist.
    engine::Application::NotifyQuit();
    // A report sent in the last frames would be abandoned with the client: give open requests a moment to
    // land, while the scene their callbacks look for still exists.
    if (http_) {
        const auto deadline = std::chrono::steady_clock::now() + kQuitDrainTime;
        // The world no longer ticks here, so its polling hook does not run and the client is
        // polled by hand. With nothing pending the loop ends at once; otherwise it lasts until the
        // requests finish or about two seconds pass.
        while (http_->PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            http_->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (http_->PendingCount() > 0)
            engine::Debug::LogWarning("BOOT: " + std::to_string(http_->PendingCount()) +
                                      " network requests still open at quit, abandoned");
    }
    // Destroys the scene while the preferences and the network client are still there for
    // OnDestroy code to use.
    engine::World::Get().Clear();
    GF::SDKManager::SetUrlOpener(nullptr);
    engine::IClipboard::SetCurrent(nullptr);
    GF::SDKManager::SetCrashReporter(nullptr);
    if (crashReporter_) crashReporter_->Stop();
    // The hook and the global slot both refer to the client, so both are dropped before it is
    // freed.
    engine::World::Get().RemoveHook(httpHook_);
    engine::IHttpClient::SetCurrent(nullptr);
    http_.reset();
    engine::PlayerPrefs::Close();
    // Detaches the fake clock, which is freed only with this object.
    engine::Clock::Set(nullptr);
    // Comes last so that messages from the steps above can still reach the log file.
    engine::Debug::SetLogFile("");
}
