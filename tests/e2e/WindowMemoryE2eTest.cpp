// The real program in a window (off-screen driver): it opens where window.json says, the command line wins,
// and closing writes the frame back; headless runs leave the file alone.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Harness.h"

namespace window_memory_e2e {

// Parsing runs with exceptions off, so a missing, empty or broken file comes back as a discarded
// value. That equals no expected object and fails is_object(), so the test reports a failed check
// instead of an exception.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(WindowMemoryE2e, TheWindowReopensAsItWasLeftAndTheCommandLineWins) {
    Harness h;
    const std::string file = h.Path("window.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program starts.
    std::ofstream(file) << R"({"width":360,"height":600,"x":20,"y":30,"fullscreen":false})";
    struct Step {
        const char* name;
        std::vector<std::string> args;
        bool windowed;
        nlohmann::json expected;
    };
    // The steps build on each other: the second gives only a size, so x 20 and y 30 must come
    // through from the file, and the third expects exactly what the second saved, not its own 400
    // × 700.
    const Step steps[] = {
        {"restored", {}, true, {{"width", 360}, {"height", 600}, {"x", 20}, {"y", 30}, {"fullscreen", false}}},
        {"size asked for",
         {"--width", "300", "--height", "560"},
         true,
         {{"width", 300}, {"height", 560}, {"x", 20}, {"y", 30}, {"fullscreen", false}}},
        {"headless leaves it",
         {"--width", "400", "--height", "700"},
         false,
         {{"width", 300}, {"height", 560}, {"x", 20}, {"y", 30}, {"fullscreen", false}}},
    };
    // One harness serves all the steps, so window.json carries over from run to run and their
    // order matters.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const RunResult r = s.windowed ? h.RunWindowed(s.args, "wait 0.2\n") : h.Run(s.args, "wait 0.2\n");
        // Looked at before the exit code, so that a machine that cannot open the window skips the
        // test rather than failing it.
        if (s.windowed && r.err.find("cannot open the game window") != std::string::npos)
            GTEST_SKIP() << "no GL 3.3 window here: " << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadJson(file), s.expected);
    }
}

TEST(WindowMemoryE2e, ABrokenFileOpensTheDefaultWindowAndIsReplacedOnClose) {
    Harness h;
    const std::string file = h.Path("window.json");
    // The object is cut off after its first member, so the whole text fails to parse.
    std::ofstream(file) << R"({"width": "wide", )";
    const RunResult r = h.RunWindowed({}, "wait 0.2\n");
    if (r.err.find("cannot open the game window") != std::string::npos)
        GTEST_SKIP() << "no GL 3.3 window here: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream logFile(h.Path("tintmaze.log"));
    std::stringstream log;
    log << logFile.rdbuf();
    EXPECT_NE(log.str().find("WINDOW: " + file + " is not a JSON object"), std::string::npos) << log.str();
    const nlohmann::json saved = ReadJson(file);
    // This has to stop the test, because value() throws on anything but an object.
    ASSERT_TRUE(saved.is_object()) << "replaced by a readable file";
    EXPECT_GE(saved.value("width", 0), 180);
    // The fallback is the opposite of what is expected, so a missing key fails too, as a missing
    // width does by reading as 0.
    EXPECT_EQ(saved.value("fullscreen", true), false);
}

}  // namespace window_memory_e2e
