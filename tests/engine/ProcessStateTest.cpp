/*
 * Checks that one call to ProcessState::ResetAll undoes what a test leaves in the engine's
 * process-wide holders. The first test walks a table: a row's dirty function spoils one holder,
 * isClean must then say false, ResetAll runs, and isClean must say true. The second test reads the
 * registered names and compares their positions. Some rows pass a value from dirty to isClean
 * through the variables at the top, so dirty has to run first. The fixture resets once more after
 * each test, so a failed row does not spoil the next test.
 */
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/FakeClock.h"
#include "engine/GameObject.h"
#include "engine/IAudioDevice.h"
#include "engine/IHttpClient.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/SystemLanguage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FallbackFontMetrics.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "platform/null/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ProcessState;

// At file level because the leftover sink counts into it without a capture and may be called after
// the row that added it.
int leakedSinkLines = 0;
std::string firstId;
// Serves only as an address to compare. Text owns the object, and a reset may free it, so it must
// not be dereferenced.
const engine::IFontMetrics* installedMetrics = nullptr;

class ProcessStateTest : public ::testing::Test {
protected:
    void TearDown() override { ProcessState::ResetAll(); }
};

// Each row leaves one holder the way a careless test would, then asks whether the one reset undid it. A holder
// that forgot to register, or whose file the linker left out, fails here instead of in a shuffled run.
TEST_F(ProcessStateTest, ResetAllPutsEveryEngineHolderBackToItsStartState) {
    // Static because the engine is given plain pointers to these two, which must stay valid until
    // TearDown resets the holders, after the test body has ended.
    static engine::FakeClock clock;
    static platform::FakeHttpClient http;
    ProcessState::ResetAll();
    // Drawn straight after a reset, so it is the value that the Random row must see again once its
    // holder has been reset.
    const std::uint32_t firstDraw = engine::Random::NextUInt();
    struct Case {
        const char* holder;
        std::function<void()> dirty;
        std::function<bool()> isClean;
    };
    const Case cases[] = {
        {"World", [] { (void)engine::GameObject::Create("leftover"); },
         [] { return engine::World::Get().GameObjectCount() == 0; }},
        {"Time",
         [] {
             engine::World::Get().Tick(0.5f);
             engine::Time::timeScale = 0.0f;
         },
         [] { return engine::Time::time == 0.0 && engine::Time::frameCount == 0 && engine::Time::timeScale == 1.0f; }},
        {"TweenManager",
         [] {
             // The tween outlives this lambda and its getter and setter use value without
             // capturing it, so a local would not do.
             static float value = 0.0f;
             engine::Tweens::To([] { return value; }, [](float v) { value = v; }, 1.0f, 10.0f);
         },
         [] { return engine::Tweens::ActiveCount() == 0; }},
        {"Screen", [] { engine::Screen::SetResolution(200, 100); },
         [] { return engine::Screen::width == 1080 && engine::Screen::safeArea.height == 1920.0f; }},
        {"Application",
         [] {
             engine::Application::resourcesPath = "/elsewhere";
             engine::Application::Quit();
         },
         [] { return engine::Application::resourcesPath.empty() && !engine::Application::IsQuitRequested(); }},
        {"PlayerPrefs", [] { engine::PlayerPrefs::SetInt("Level", 7); },
         [] { return !engine::PlayerPrefs::HasKey("Level"); }},
        {"Random", [] { (void)engine::Random::NextUInt(); },
         [firstDraw] { return engine::Random::NextUInt() == firstDraw; }},
        {"AudioOutput",
         [] {
             engine::AudioOutput::Get().PlayEffect("button", 1.0f);
             engine::AudioOutput::Null().isRecording = false;  // as a booted game leaves it
         },
         [] { return engine::AudioOutput::Null().log.empty() && engine::AudioOutput::Null().isRecording; }},
        {"SystemLanguage", [] { engine::SystemLanguage::SetOverride("ja"); },
         [] { return engine::SystemLanguage::Override().empty(); }},
        {"Clock", [] { engine::Clock::Set(&clock); }, [] { return &engine::Clock::Get() != &clock; }},
        {"IHttpClient", [] { engine::IHttpClient::SetCurrent(&http); },
         [] { return engine::IHttpClient::Current() == nullptr; }},
        {"SpriteCatalog", [] { engine::SpriteCatalog::Set("Sprites/left", {}); },
         [] { return !engine::SpriteCatalog::Find("Sprites/left").has_value(); }},
        {"Debug",
         [] {
             (void)engine::Debug::AddSink([](const engine::LogLine&) { ++leakedSinkLines; });
             engine::Debug::Log("leftover");
         },
         [] {
             // The check logs a line of its own, so a clean history holds exactly that one. Before
             // the reset it holds "leftover" too, and the old sink still raises the counter.
             const int before = leakedSinkLines;
             engine::Debug::Log("after the reset");
             return engine::Debug::Recent(50).size() == 1 && leakedSinkLines == before;
         }},
        {"Text",
         [] {
             auto metrics = std::make_unique<engine::FallbackFontMetrics>();
             // The address has to be taken before the move below empties the pointer.
             installedMetrics = metrics.get();
             engine::Text::SetFontMetrics(std::move(metrics));
         },
         [] { return &engine::Text::fontMetrics() != installedMetrics; }},
        {"SystemInfo",
         [] {
             engine::SystemInfo::productName = "Other";
             firstId = engine::SystemInfo::deviceUniqueIdentifier();
         },
         [] {
             // Before the reset the changed name already makes this false. Afterwards the
             // identifier must also differ from the one read earlier.
             return engine::SystemInfo::productName == "Tintmaze" &&
                    engine::SystemInfo::deviceUniqueIdentifier() != firstId;
         }},
        {"EventSystem",
         [] {
             engine::EventSystem::pixelDragThreshold = 40;
             engine::EventSystem::enabled = false;
         },
         [] { return engine::EventSystem::pixelDragThreshold == 10 && engine::EventSystem::enabled; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        c.dirty();
        // Without this a row whose dirty step did nothing would pass. A failure here ends the
        // test, while the EXPECT below lets the later rows run.
        ASSERT_FALSE(c.isClean()) << "the row does not dirty its holder";
        ProcessState::ResetAll();
        EXPECT_TRUE(c.isClean());
    }
}

// Objects go first: their OnDestroy may still hand tweens, prefs or audio back to the services reset after them.
TEST_F(ProcessStateTest, ObjectsAreResetBeforeServicesAndServicesBeforeSettings) {
    const std::vector<std::string> names = ProcessState::Names();
    // A name that is not found gives names.size(), which is larger than any real position. With 12
    // names and no "Time", the last comparison would pass against 12, so the three presence checks
    // must come first.
    const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    const std::ptrdiff_t missing = static_cast<std::ptrdiff_t>(names.size());
    ASSERT_NE(at("World"), missing);
    ASSERT_NE(at("TweenManager"), missing);
    ASSERT_NE(at("Time"), missing);
    EXPECT_LT(at("World"), at("TweenManager"));
    EXPECT_LT(at("TweenManager"), at("Time"));
}

}  // namespace
