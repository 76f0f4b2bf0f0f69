// The real program in a window: a still game screen is seldom drawn, no run shows more frames a second than
// its cap, the window opens at the size asked for unless the screen is too small, and a first start and a
// level end run through in a real X window at a scaled size, with screenshots on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"
#include "WindowShots.h"
#include "engine/PlayerPrefs.h"

namespace {

// Every state dump a run printed, in order (the script's `dump` lines, then the one at exit).
std::vector<nlohmann::json> Dumps(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    std::string line, object;
    while (std::getline(lines, line)) {
        if (line == "{") object.clear();
        object += line + "\n";
        if (line != "}") continue;
        const nlohmann::json d = nlohmann::json::parse(object, nullptr, false);
        if (!d.is_discarded()) dumps.push_back(d);
    }
    return dumps;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// A player who has chosen the outside games and finished the guide: a start goes straight to the maze.
void MakeReturningPlayer(Harness& h) {
    ASSERT_EQ(h.Run({"--seed", "5"}, "wait 9\n").exitCode, 0);
    ASSERT_TRUE(engine::PlayerPrefs::Open(h.Path("prefs.sqlite")));
    nlohmann::json record = nlohmann::json::parse(engine::PlayerPrefs::GetString("LocalData", "{}"));
    record["arrSelectSkinId"] = nlohmann::json::array({1, 2, 3});
    record["hasGuide"] = 1;
    engine::PlayerPrefs::SetString("LocalData", record.dump());
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Close();
}

bool NoWindow(const RunResult& r) {
    return r.err.find("cannot open the game window") != std::string::npos;
}

TEST(WindowE2e, AStillGameScreenIsSeldomDrawnAndNoRunShowsMoreFramesThanItsCap) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int cap;
    };
    const Case cases[] = {
        {"the display's rate, 60 where it does not say", {}, 60},
        {"--max-fps 20", {"--max-fps", "20"}, 20},
    };
    // The runs wait in real time, so they run at once, each on a data folder of its own.
    Harness players[std::size(cases)];
    for (Harness& h : players) MakeReturningPlayer(h);
    std::vector<std::future<RunResult>> runs;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        runs.push_back(std::async(std::launch::async, [&h = players[i], &c = cases[i]] {
            // The loading panel first; then the maze stands still but for the slow background drift.
            return h.RunWindowed(c.args, "wait 8\ndump\nwait 3\ndump\nquit\n");
        }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const RunResult r = runs[i].get();
        if (NoWindow(r)) GTEST_SKIP() << "no GL 3.3 window here: " << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<nlohmann::json> dumps = Dumps(r.out);
        ASSERT_GE(dumps.size(), 2u) << r.out;
        const nlohmann::json &from = dumps[0], &to = dumps[1];
        const double seconds = to["time"].get<double>() - from["time"].get<double>();
        const long long frames = to["frame"].get<long long>() - from["frame"].get<long long>();
        auto grew = [&](const char* field) {
            return to["render"][field].get<long long>() - from["render"][field].get<long long>();
        };
        const long long presented = grew("presented"), skipped = grew("skipped");
        ASSERT_GT(seconds, 2.5);
        // One frame of slack at each end of the stretch.
        EXPECT_LE(static_cast<double>(frames), seconds * c.cap + 2);
        EXPECT_EQ(presented + skipped, frames);
        // The drift is about 6 pixels a second at this size, plus the top bar's promotions taking turns; a loop
        // that drew every frame would draw 60 a second.
        EXPECT_LE(static_cast<double>(presented), seconds * 20 + 2) << frames << " frames";
        EXPECT_GT(skipped, 0);
        EXPECT_GE(presented, static_cast<long long>(seconds * 2)) << "the background still drifts";
    }
}

TEST(WindowE2e, TheWindowOpensAtTheSizeAskedUnlessItsScreenIsTooSmall) {
    if (!Harness::HasXvfb()) GTEST_SKIP() << "no xvfb-run (tools/deps.sh installs it)";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int width, height;
    };
    const Case cases[] = {
        {"the default on a 1280×1024 screen", {}, 540, 960},
        {"a scaled size", {"--width", "405", "--height", "720"}, 405, 720},
        {"taller than the screen", {"--width", "720", "--height", "1280"}, 576, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        const RunResult r = h.RunInXvfb(c.args, "wait 0.3\nquit\n");
        if (NoWindow(r)) GTEST_SKIP() << "no GL 3.3 window here: " << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json saved = ReadJson(h.Path("window.json"));
        EXPECT_EQ(saved.value("width", 0), c.width) << saved;
        EXPECT_EQ(saved.value("height", 0), c.height) << saved;
    }
}

// What the X server shows, sampled from its own screen memory: a window that skipped the frames it should
// draw would hold one picture while the bar fills.
TEST(WindowE2e, TheWindowItselfKeepsChangingWhileTheLoadingBarFills) {
    if (!Harness::HasXvfb()) GTEST_SKIP() << "no xvfb-run (tools/deps.sh installs it)";
    using Clock = std::chrono::steady_clock;
    struct Sample {
        Clock::time_point at;
        std::size_t picture = 0;
    };
    std::vector<Sample> samples;
    Harness h;
    const auto watch = [&](const std::string& screen) {
        samples.push_back({Clock::now(), std::hash<std::string>{}(screen)});
    };
    // A small window: its size is not the point, and the pictures are drawn in software.
    const RunResult r =
        h.RunInXvfbWatching({"--seed", "5", "--width", "270", "--height", "480"}, "wait 4\nquit\n", watch);
    if (NoWindow(r)) GTEST_SKIP() << "no GL 3.3 window here: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_FALSE(samples.empty());
    // The screen before the window's first frame is one plain colour; the bar fills for about 4 s from then.
    const auto firstDrawn = std::find_if(samples.begin(), samples.end(),
                                         [&](const Sample& s) { return s.picture != samples.front().picture; });
    ASSERT_NE(firstDrawn, samples.end()) << "the window never showed anything";
    std::set<std::size_t> pictures;
    for (auto it = firstDrawn; it != samples.end() && it->at - firstDrawn->at < std::chrono::milliseconds(2500); ++it)
        pictures.insert(it->picture);
    EXPECT_GE(pictures.size(), 8u) << pictures.size();
}

TEST(WindowE2e, AFirstStartAndALevelEndRunInARealWindowAtAScaledSize) {
    if (!Harness::HasXvfb()) GTEST_SKIP() << "no xvfb-run (tools/deps.sh installs it)";
    Harness h;
    const WindowShots shots = TakeFirstStartAndLevelEndShots(h, 405, 720);
    if (NoWindow(shots.run)) GTEST_SKIP() << "no GL 3.3 window here: " << shots.run.err;
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.err << shots.run.out;
    ASSERT_EQ(shots.files.size(), 3u);
    for (const WindowShot& s : shots.files) {
        SCOPED_TRACE(s.name);
        const PngSize size = ReadPngSize(s.path);
        EXPECT_EQ(size.width, 405);
        EXPECT_EQ(size.height, 720);
    }
    const nlohmann::json& dump = shots.run.dump;
    EXPECT_EQ(dump["maze"]["level"], 0) << "the won level goes on only after the draw";
    EXPECT_GT(dump["render"]["skipped"].get<long long>(), 0);
    EXPECT_GT(dump["render"]["presented"].get<long long>(), 0);
}

}  // namespace
