#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

// Runs the real program on the game's assets plus the fixture panels (a plain, a pop-up and a full-screen
// panel under the identifiers UITest, UISkinRules_Rs and UISkinExchange_Rs), through the scripts in
// tests/e2e/panels. The fixtures live outside the game's assets; a throw-away asset folder links both.
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

struct PanelRun {
    int exitCode = -1;
    std::string err;
    nlohmann::json dump;
    std::string log;  // the run's log file
};

class PanelsE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tintmaze-panels-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        temp_ = tmpl;
        root_ = temp_ / "assets";
        const fs::path game = TINTMAZE_ASSETS, fixtures = fs::path(TINTMAZE_FIXTURES) / "Resources";
        fs::create_directories(root_ / "Resources");
        fs::create_directory_symlink(game / "StreamingAssets", root_ / "StreamingAssets");
        for (const auto& entry : fs::directory_iterator(game / "Resources")) {
            const std::string name = entry.path().filename().string();
            if (name == "UIPrefabs" || name == "Sprites") continue;
            fs::create_symlink(entry.path(), root_ / "Resources" / name);
        }
        for (const char* folder : {"UIPrefabs", "Sprites"}) {
            fs::create_directories(root_ / "Resources" / folder);
            // Fixtures first, so they stand in for the game's panels of the same identifier.
            for (const fs::path& from : {fixtures / folder, game / "Resources" / folder}) {
                if (!fs::is_directory(from)) continue;
                for (const auto& file : fs::directory_iterator(from)) {
                    const fs::path to = root_ / "Resources" / folder / file.path().filename();
                    if (!fs::exists(to)) fs::create_symlink(file.path(), to);
                }
            }
        }
        // Screenshots go to this run's own folder: the same case may run in two processes at once (alone and
        // in the shuffled whole-program run), and a shared file could be read while the other one rewrites it.
        outDir_ = temp_ / "shots";
        fs::create_directories(outDir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The last run's pictures stay in the build folder for a look.
        const fs::path keep = fs::path(TINTMAZE_BUILD_DIR) / "e2e-panels";
        fs::create_directories(keep, ec);
        fs::copy(outDir_, keep, fs::copy_options::overwrite_existing, ec);
        fs::remove_all(temp_, ec);
    }

    // The program headless on the assembled assets, with its own data folder; the dump is its last JSON.
    PanelRun Launch(const std::string& script, const std::string& extra) {
        const std::string tag = std::to_string(++runs_);
        const fs::path data = temp_ / ("data" + tag), scriptPath = temp_ / ("run" + tag + ".script");
        std::ofstream(scriptPath) << script;
        const fs::path out = temp_ / ("out" + tag), err = temp_ / ("err" + tag);
        // These runs draw panels through the GL driver; under the sanitizer build, LeakSanitizer's exit scan
        // trips over the driver's dynamic thread-local blocks about every other run ("Tracer caught signal 11",
        // a fault of the sanitizer runtime, not of the game). Leaks stay checked by every other run.
        const std::string cmd = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" '") + TINTMAZE_BINARY +
                                "' --headless --quiet --dump-state --assets '" +
                                root_.string() + "' --data-dir '" + data.string() + "' --script '" +
                                scriptPath.string() + "' " + extra + " >'" + out.string() + "' 2>'" + err.string() +
                                "'";
        const int status = std::system(cmd.c_str());
        PanelRun r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = Read(err);
        r.log = Read(data / "tintmaze.log");
        const std::string text = Read(out);
        const std::size_t start = text.rfind("\n{");
        r.dump = nlohmann::json::parse(start == std::string::npos ? text : text.substr(start + 1), nullptr, false);
        return r;
    }

    // Runs tests/e2e/panels/<name>.script with ${OUT} and ${UIROOT} filled in.
    PanelRun RunScript(const std::string& name) {
        std::string script = Read(fs::path(TINTMAZE_FIXTURES).parent_path() / "e2e" / "panels" / (name + ".script"));
        EXPECT_FALSE(script.empty()) << name;
        Replace(script, "${OUT}", outDir_.string());
        Replace(script, "${UIROOT}", UiRootPath());
        return Launch(script, "--width 540 --height 960");
    }

    // Where the scene puts the UI root, read from a short run's dump.
    std::string UiRootPath() {
        if (uiRoot_.empty()) {
            const PanelRun r = Launch("frames 1\n", "");
            if (r.dump.is_object() && r.dump["panels"].is_object() && r.dump["panels"]["uiRoot"].is_string())
                uiRoot_ = r.dump["panels"]["uiRoot"].get<std::string>();
        }
        return uiRoot_;
    }

    fs::path temp_;
    fs::path root_;
    int runs_ = 0;
    fs::path outDir_;
    std::string uiRoot_;
};

TEST_F(PanelsE2eTest, EachPanelBaseOpensFullyAndClosesFromItsButtonWithButtonsFreedAfterwards) {
    for (const char* name : {"plain", "popup", "full"}) {
        SCOPED_TRACE(name);
        const PanelRun r = RunScript(name);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump.is_object());
        EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
        EXPECT_GT(fs::file_size(outDir_ / (std::string(name) + "_in.png")), 0u);
    }
}

TEST_F(PanelsE2eTest, TheTransitionCoversTheScreenWhenItCallsBackAndThenClosesItself) {
    const PanelRun r = RunScript("transition");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(fs::file_size(outDir_ / "transition_mid.png"), 0u);
}

TEST_F(PanelsE2eTest, BadRequestsLogAndOpenNothingAndAClosedEntranceFreesTheButtons) {
    const PanelRun r = RunScript("faults");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object());
    EXPECT_EQ(r.dump["panels"]["isPlayAnction"], 0);
    EXPECT_NE(r.log.find("UI: UIGuoChang expects parameters (callback), got (int)"), std::string::npos);
    EXPECT_NE(r.log.find("UI: unknown panel identifier 99, nothing opened"), std::string::npos);
}

TEST_F(PanelsE2eTest, EscapeClosesTheFocusedPanelThroughItsCloseButton) {
    const PanelRun r = RunScript("keys");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
