// The remembered window: what a window.json file yields, how the command line and the displays override it,
// and that saving writes a file the next start reads back.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/WindowMemory.h"
#include "engine/Debug.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own to hold a window.json, and takes it away afterwards.
class WindowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("tintmaze-window-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure there instead of throwing, so a failed
        // cleanup does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Puts the text, byte for byte, where WindowMemory looks for its file inside the folder, and
    // returns that path for Load or Save.
    std::string Write(const std::string& text) const {
        const std::string path = WindowMemory::PathIn(dir_.string());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before a test reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir_;
};

// Builds an expected placement in one expression. Passing {} for x and y means no position;
// leaving maxFps out means 0.
WindowPlacement Placed(int w, int h, std::optional<int> x, std::optional<int> y, bool full, int maxFps = 0) {
    WindowPlacement p;
    p.width = w;
    p.height = h;
    p.x = x;
    p.y = y;
    p.fullscreen = full;
    p.maxFps = maxFps;
    return p;
}

TEST_F(WindowMemoryTest, LoadKeepsWhatIsUsableAndWarnsAboutTheRest) {
    struct Case {
        const char* name;
        std::string text;
        // nullopt means the file as a whole is refused; a placement means it is used, perhaps
        // without some of its fields.
        std::optional<WindowPlacement> expected;
        const char* warning;  // nullptr: nothing logged
    };
    // Size decides whether a file is usable; a bad position, full-screen value or frame-rate cap
    // costs just that field. Of these three only the cap is worth a warning. The width 4294967697
    // is 2^32 + 401: cut down to 32 bits it would pass as a believable 401, so the range has to be
    // checked before narrowing.
    const Case cases[] = {
        {"whole file", R"({"width":400,"height":700,"x":-1200,"y":40,"fullscreen":true})",
         Placed(400, 700, -1200, 40, true), nullptr},
        {"no position: centred", R"({"width":400,"height":700})", Placed(400, 700, {}, {}, false), nullptr},
        // Half a position cannot place the window; the size is still worth keeping.
        {"x without y", R"({"width":400,"height":700,"x":10})", Placed(400, 700, {}, {}, false), nullptr},
        {"odd full-screen value", R"({"width":400,"height":700,"fullscreen":"yes"})", Placed(400, 700, {}, {}, false),
         nullptr},
        {"position far off any desk", R"({"width":400,"height":700,"x":1e12,"y":5})", Placed(400, 700, {}, {}, false),
         nullptr},
        {"a frame-rate cap", R"({"width":400,"height":700,"maxFps":30})", Placed(400, 700, {}, {}, false, 30), nullptr},
        {"a frame-rate cap out of range", R"({"width":400,"height":700,"maxFps":-5})", Placed(400, 700, {}, {}, false),
         "maxFps that is not a whole number from 0 to 1000"},
        {"a frame-rate cap as text", R"({"width":400,"height":700,"maxFps":"fast"})", Placed(400, 700, {}, {}, false),
         "maxFps that is not a whole number"},
        {"truncated", R"({"width":400,"hei)", std::nullopt, "is not a JSON object"},
        {"an array", "[400, 700]", std::nullopt, "is not a JSON object"},
        {"empty file", "", std::nullopt, "is not a JSON object"},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), std::nullopt, "is not a JSON object"},
        {"width too small", R"({"width":10,"height":700})", std::nullopt, "no usable width and height"},
        {"height as text", R"({"width":400,"height":"700"})", std::nullopt, "no usable width and height"},
        {"width too large for int", R"({"width":4294967697,"height":700})", std::nullopt, "no usable width and height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must exist before Load runs, as the warnings are looked up in it; a new one for each
        // case keeps out the lines of the case before.
        engine::LogCapture log;
        EXPECT_EQ(WindowMemory::Load(Write(c.text)), c.expected);
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.Contains(c.warning));
            // The warning has to name the file as well as the problem.
            EXPECT_TRUE(log.Contains("window.json"));
        } else {
            // Looks for the prefix of the window messages only, so other log lines do not disturb
            // the quiet cases.
            EXPECT_FALSE(log.Contains("WINDOW:"));
        }
    }
}

TEST_F(WindowMemoryTest, AMissingFileIsTheFirstStartAndSaysNothing) {
    engine::LogCapture log;
    EXPECT_EQ(WindowMemory::Load(WindowMemory::PathIn(dir_.string())), std::nullopt);
    // Stricter than the quiet cases above: no log line of any kind is allowed.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WindowMemoryTest, SavedPlacementReadsBackAndReplacesTheOldFileWhole) {
    // The old file has a position and full screen set, which would show up in a later Load if
    // saving merged into it instead of replacing it.
    const std::string path = Write(R"({"width":999,"height":999,"x":1,"y":1,"fullscreen":true})");
    // The second placement has no position while the first has one, so a leftover x of -50 would
    // be noticed. The third adds a cap.
    for (const WindowPlacement& p :
         {Placed(360, 640, -50, 20, false), Placed(500, 900, {}, {}, true), Placed(500, 900, {}, {}, false, 75)}) {
        // Stops at a failed save, since Load would then just read the file from the round before.
        ASSERT_TRUE(WindowMemory::Save(path, p));
        EXPECT_EQ(WindowMemory::Load(path), p);
    }
    // Only the file itself is left: the temporary it was written through was renamed over it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
}

TEST_F(WindowMemoryTest, SaveIntoAMissingFolderFailsWithALogLine) {
    engine::LogCapture log;
    // The folder "gone" is never created, and Save is expected to report that instead of making
    // it.
    EXPECT_FALSE(WindowMemory::Save((dir_ / "gone" / "window.json").string(), Placed(360, 640, {}, {}, false)));
    EXPECT_TRUE(log.Contains("WINDOW: cannot write"));
}

// Resolve works on plain values, so these cases need neither a folder nor a real display.
TEST(WindowMemoryResolve, CommandLineWinsThenTheSavedPlacementThenTheDefaults) {
    Options defaults;
    Options sized;
    sized.width = 300;
    sized.height = 600;
    // Resolve is told by this flag that the size was asked for; the numbers alone could as well be
    // defaults.
    sized.sizeGiven = true;
    Options full;
    full.fullscreen = true;
    full.fullscreenGiven = true;
    Options capped;
    // 0 is asked for on purpose here: with maxFpsGiven set it must replace a saved cap of 30.
    capped.maxFps = 0;
    capped.maxFpsGiven = true;
    const std::vector<DisplayRect> oneDisplay{{0, 0, 1920, 1080}};
    // Left, top, width, height. The second display lies to the left of the first and covers x from
    // -1280 up to 0.
    const std::vector<DisplayRect> twoDisplays{{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
    const WindowPlacement saved = Placed(400, 700, 100, 50, false);
    // x = -1000 is on the left display and on no other, so the same placement tests both the
    // display being there and its being unplugged.
    const WindowPlacement savedLeft = Placed(400, 700, -1000, 10, true);
    struct Case {
        const char* name;
        Options options;
        std::optional<WindowPlacement> saved;
        std::vector<DisplayRect> displays;
        WindowPlacement expected;
    };
    // A position that cannot be used is dropped, while size, full screen and cap stay. In the last
    // case the window reaches from 1700 to 2100 on a 1920 wide display: 220 columns remain
    // visible, which is enough to keep the place.
    const Case cases[] = {
        {"first start", defaults, std::nullopt, oneDisplay, Placed(540, 960, {}, {}, false)},
        {"first start asked full screen", full, std::nullopt, oneDisplay, Placed(540, 960, {}, {}, true)},
        {"saved", defaults, saved, oneDisplay, saved},
        {"size on the command line keeps the place", sized, saved, oneDisplay, Placed(300, 600, 100, 50, false)},
        {"full screen on the command line", full, saved, oneDisplay, Placed(400, 700, 100, 50, true)},
        {"saved on the left display", defaults, savedLeft, twoDisplays, savedLeft},
        {"saved frame-rate cap", defaults, Placed(400, 700, 100, 50, false, 30), oneDisplay,
         Placed(400, 700, 100, 50, false, 30)},
        {"--max-fps 0 over a saved cap", capped, Placed(400, 700, 100, 50, false, 30), oneDisplay, saved},
        {"left display unplugged", defaults, savedLeft, oneDisplay, Placed(400, 700, {}, {}, true)},
        {"no display known", defaults, saved, {}, Placed(400, 700, {}, {}, false)},
        // The grab strip is above the display's top edge: the window could not be moved back.
        {"title above the display", defaults, Placed(400, 700, 100, -30, false), oneDisplay,
         Placed(400, 700, {}, {}, false)},
        {"mostly off the right edge, strip still on it", defaults, Placed(400, 700, 1700, 10, false), oneDisplay,
         Placed(400, 700, 1700, 10, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowMemory::Resolve(c.options, c.saved, c.displays), c.expected);
    }
}

}  // namespace
