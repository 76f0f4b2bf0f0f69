// First and later starts through the loading panel, the agreement pop-up and the hand-over to the maze, run
// on the real program. "Economy on" forces the reward economy through the debug flags file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Harness.h"
#include "engine/PlayerPrefs.h"

namespace startup_path_e2e {

// Each test writes a script as text, one command per line, hands it to Harness::Run with the
// arguments from EconomyArgs, and then judges the run by its exit code, the state dump and the
// log. A test that needs an earlier session calls Run twice on one Harness, so the second start
// finds the record the first one saved. EditRecord can change that record, but only between two
// runs. The node paths below are joined into the scripts, so kLoading and kAgree keep their
// trailing slash.
const std::string kUi = "GameScene(Clone)/UIRoot/";
const std::string kLoading = kUi + "MainRoot/UILoading_Rs/";
const std::string kAgree = kUi + "TipRoot/UIAgree_Rs/content/";

// A file that cannot be opened comes back as an empty string, not as a failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Command-line arguments that switch the economy on or off for a run.
std::vector<std::string> EconomyArgs(Harness& h, bool on) {
    const std::string flags = h.Path("debug_on.json");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the program reads it. It is written in both cases but passed on only when
    // the economy is on.
    std::ofstream(flags) << R"({"isWzForceOpen": true, "isRateForceOpen": false, "isTestForceBtn": false})";
    if (on) return {"--debug-config", flags};
    return {"--proxy", "empty"};
}

// Keeps the order of the dump, so comparing the result with a list checks order and count as well
// as names.
std::vector<std::string> Events(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& e : r.dump["gameData"]["hasSendEvent"]) out.push_back(e.get<std::string>());
    return out;
}

// Changes the saved player record between two runs, as an earlier session would have left it.
void EditRecord(Harness& h, const std::function<void(nlohmann::json&)>& edit) {
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void. A failure
    // here marks the test as failed but leaves only the helper, and the caller carries on.
    ASSERT_TRUE(engine::PlayerPrefs::Open(h.Path("prefs.sqlite")));
    // The whole record is one JSON text under a single key. Without a saved record the edit starts
    // from an empty object.
    nlohmann::json record = nlohmann::json::parse(engine::PlayerPrefs::GetString("LocalData", "{}"));
    edit(record);
    engine::PlayerPrefs::SetString("LocalData", record.dump());
    // Save must come before Close, and both before the next run, which opens the same database
    // from its own process.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Close();
}

TEST(StartupPath, FirstStartWithTheBoxLeftTickedEntersTheGameWithoutThePopUp) {
    struct Case {
        bool economy;
        std::vector<std::string> events;  // once-only events in the order they were committed
    };
    // With the economy off, only the first of the three events may be committed; an extra event
    // fails the comparison just as a missing one does.
    const Case cases[] = {
        {true, {"gb01_alluser", "gb02_aduser", "gb03_gamestart"}},
        {false, {"gb01_alluser"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.economy ? "economy on" : "economy off");
        Harness h;
        // Two frames in, progress still reads 0 %, so the agreement row is checked before loading
        // moves on. Nothing taps the box: it starts ticked, and that alone must set hasAgree by
        // the end.
        const std::string script =
            "frames 2\n"
            "expect node " +
            kLoading +
            "progressText text \"0 %\"\n"
            "expect node " +
            kLoading +
            "agreeNode active\n"
            "expect node " +
            kLoading +
            "agreeNode/btnAgree/agreeGou active\n"
            "expect node " +
            kLoading +
            "firstLogin active\n"
            "expect node " +
            kLoading +
            "xieYiText2 inactive\n"
            "wait 16\n"
            "expect panel UILoading_Rs closed\n"
            "expect panel UIAgree_Rs closed\n"
            "expect panel GameScene open\n"
            "expect data gameData.hasAgree = true\n";
        const RunResult r = h.Run(EconomyArgs(h, c.economy), script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Events(r), c.events);
        EXPECT_EQ(r.dump["gameData"]["WZIsOpen"], c.economy);
        const std::string log = ReadFile(h.Path("tintmaze.log"));
        // With the economy the hand-over asks for the outside games; the choice is what the player sees next.
        EXPECT_EQ(log.find("LOADING: the game choice is not available"), std::string::npos) << log;
        // GameScene is open in both cases; with the economy on, the game choice lies over it and
        // holds the focus.
        EXPECT_EQ(r.dump["panels"]["focused"], c.economy ? "UIChooseGame_Rs" : "GameScene");
    }
}

TEST(StartupPath, AnEconomyFirstStartLeftAtTheGameChoiceAsksAgainAndThenPlays) {
    Harness h;
    // The script ends with the choice on screen and nothing picked, which leaves the record as a
    // player quitting there would.
    const RunResult before = h.Run(EconomyArgs(h, true), "wait 16\nexpect panel UIChooseGame_Rs focused\n");
    ASSERT_EQ(before.exitCode, 0) << before.err;
    EXPECT_EQ(before.dump["gameData"]["arrSelectSkinId"], nlohmann::json::array());
    const RunResult after = h.Run(EconomyArgs(h, true), PassFirstEntry() +
                                                            "swipe left\nswipe up\nswipe right\nswipe down\n"
                                                            "wait 2\n");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    ASSERT_TRUE(after.dump["maze"].is_object()) << after.out;
    const int untouched = before.dump["maze"]["uncoloured"];
    // The first run never swiped, so its count is that of an untouched maze. The level is compared
    // too, because four swipes may finish the maze and load another, whose count could happen to
    // match.
    const bool moved = after.dump["maze"]["uncoloured"] != untouched || after.dump["level"] != before.dump["level"];
    EXPECT_TRUE(moved) << after.dump["maze"].dump();
}

TEST(StartupPath, UntickedBoxAsksAgainAndAcceptingEntersAfterThePopUpHasClosed) {
    Harness h;
    // With the box unticked, loading reaches 100 % but the game stays closed behind the pop-up.
    // Ten frames after the tap on btnYes neither the game nor hasAgree may have changed; both
    // follow once the pop-up has closed, within the next 1.5 seconds.
    const std::string script =
        "frames 2\n"
        "tap " +
        kLoading +
        "agreeNode/btnAgree\n"
        "wait 0.5\n"
        "expect node " +
        kLoading +
        "agreeNode/btnAgree/agreeGou inactive\n"
        "wait 16\n"
        "expect panel UIAgree_Rs open\n"
        "expect panel GameScene closed\n"
        "expect node " +
        kLoading +
        "progressText text \"100 %\"\n"
        "wait 2\n"
        "tap " +
        kAgree +
        "btnYes\n"
        "frames 10\n"
        "expect panel GameScene closed\n"
        "expect data gameData.hasAgree = false\n"
        "wait 1.5\n"
        "expect panel UIAgree_Rs closed\n"
        "expect panel UILoading_Rs closed\n"
        "expect panel GameScene open\n"
        "expect data gameData.hasAgree = true\n";
    const RunResult r = h.Run(EconomyArgs(h, false), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

TEST(StartupPath, DecliningQuitsWithoutKeepingTheAgreementSoTheNextStartAsksAgain) {
    Harness h;
    // The last line expects a value that declining must not produce, so a program that kept
    // running would fail there. Exit code 0 therefore shows that the tap ended the run.
    const std::string decline =
        "frames 2\n"
        "tap " +
        kLoading +
        "agreeNode/btnAgree\n"
        "wait 16\n"
        "wait 2\n"
        "tap " +
        kAgree +
        "btnNo\n"
        "wait 5\n"
        "expect data gameData.hasAgree = true\n";  // never reached: the tap quits
    const RunResult first = h.Run(EconomyArgs(h, false), decline);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.dump["gameData"]["hasAgree"], false);
    // The loading panel is still first on the Main layer, so the program quit without handing over
    // to the game.
    EXPECT_EQ(first.dump["panels"]["layers"]["Main"][0]["name"], "UILoading_Rs");

    // Same Harness, so the same saved data: the row must appear as on a first start, with
    // agreeNode active and xieYiText2 inactive.
    const RunResult again = h.Run(EconomyArgs(h, false),
                                  "frames 2\n"
                                  "expect node " +
                                      kLoading +
                                      "agreeNode active\n"
                                      "expect node " +
                                      kLoading + "xieYiText2 inactive\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
}

// Only the state of the box when loading ends counts: two taps bring the tick back, and the pop-up
// stays away.
TEST(StartupPath, UntickingAndTickingAgainBeforeTheEndEntersDirectly) {
    Harness h;
    const std::string script =
        "frames 2\n"
        "tap " +
        kLoading +
        "agreeNode/btnAgree\n"
        "wait 0.5\n"
        "tap " +
        kLoading +
        "agreeNode/btnAgree\n"
        "wait 0.5\n"
        "expect node " +
        kLoading +
        "agreeNode/btnAgree/agreeGou active\n"
        "wait 16\n"
        "expect panel UIAgree_Rs closed\n"
        "expect panel GameScene open\n";
    const RunResult r = h.Run(EconomyArgs(h, false), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

TEST(StartupPath, LaterStartsSkipTheRowAndOpenTheGuideOnlyWhenDue) {
    struct Case {
        const char* name;
        bool economy;
        bool skinsChosen;
        int hasGuide;
        bool guideAsked;  // the hand-over opened the guide
    };
    // The first row is the one case where the guide is due: economy on, skins chosen, hasGuide 0.
    // The second row changes only the economy and the third only hasGuide, and either is enough to
    // keep the guide closed.
    const Case cases[] = {
        {"skins chosen, guide not done, economy on", true, true, 0, true},
        {"skins chosen, guide not done, economy off", false, true, 0, false},
        {"skins chosen, guide done, economy on", true, true, 1, false},
        {"no skins yet, economy off", false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // This run makes the start under test a later one: it accepts the agreement and saves the
        // record that EditRecord then changes.
        ASSERT_EQ(h.Run(EconomyArgs(h, c.economy), "wait 16\n").exitCode, 0);
        EditRecord(h, [&](nlohmann::json& record) {
            record["arrSelectSkinId"] = c.skinsChosen ? nlohmann::json::array({1, 2}) : nlohmann::json::array();
            record["hasGuide"] = c.hasGuide;
        });
        // An economy first start stops at the game choice, so its log may name that panel.
        // Emptying the log makes the check below speak for the second run alone.
        std::ofstream(h.Path("tintmaze.log"), std::ios::trunc).close();
        // The reverse of a first start: the agreement row and firstLogin are hidden and xieYiText2
        // shows instead.
        const std::string script =
            "frames 2\n"
            "expect node " +
            kLoading +
            "agreeNode inactive\n"
            "expect node " +
            kLoading +
            "firstLogin inactive\n"
            "expect node " +
            kLoading +
            "xieYiText2 active\n"
            "wait 16\n"
            "expect panel GameScene open\n"
            "expect panel UIAgree_Rs closed\n" +
            (c.economy ? "expect panel UIGameTop_Rs open\n" : "expect panel UIGameTop_Rs closed\n") +
            (c.guideAsked ? "expect panel UIGuide_Rs open\n" : "expect panel UIGuide_Rs closed\n");
        const RunResult r = h.Run(EconomyArgs(h, c.economy), script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string log = ReadFile(h.Path("tintmaze.log"));
        EXPECT_EQ(log.find("UIChooseGame_Rs") != std::string::npos, false) << log;
    }
}

TEST(StartupPath, SettingsSwitchesKeepTheirStateAcrossARestart) {
    Harness h;
    const std::string set = kUi + "MiddleRoot/UISet_Rs/content/";
    // Flips two of the switches and leaves music alone, so the second run can also show that an
    // untouched switch keeps its value.
    const std::string flip =
        "wait 16\n"
        "open UISet_Rs\n"
        "wait 2.5\n"
        "tap " +
        set +
        "rowSound/btnSound\n"
        "wait 0.5\n"
        "tap " +
        set +
        "rowZD/btnZD\n"
        "wait 0.5\n"
        "expect node " +
        set +
        "rowSound/btnSound/off active\n"
        "expect data gameData.SoundEnabled = false\n";
    ASSERT_EQ(h.Run(EconomyArgs(h, false), flip).exitCode, 0);
    // Checks the stored values before the panel opens, then the on and off nodes, so both loading
    // the record and drawing from it are covered. The rowZD switch is the one stored as
    // TapEnabled.
    const std::string check =
        "wait 16\n"
        "expect data gameData.SoundEnabled = false\n"
        "expect data gameData.TapEnabled = false\n"
        "expect data gameData.MusicEnabled = true\n"
        "open UISet_Rs\n"
        "wait 2.5\n"
        "expect node " +
        set +
        "rowSound/btnSound/off active\n"
        "expect node " +
        set +
        "rowSound/btnSound/on inactive\n"
        "expect node " +
        set +
        "rowZD/btnZD/off active\n"
        "expect node " +
        set + "rowMusick/btnMusick/on active\n";
    const RunResult r = h.Run(EconomyArgs(h, false), check);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

TEST(StartupPath, PrivacyAndTermsOpenTheBundledPages) {
    Harness h;
    const std::string set = kUi + "MiddleRoot/UISet_Rs/content/";
    const std::string script =
        PassFirstEntry() +
        "open UISet_Rs\n"
        "wait 2.5\n"
        "tap " +
        set +
        "btnPrivacy\n"
        "wait 0.5\n"
        "tap " +
        set +
        "btnTerm\n"
        "wait 0.5\n";
    // The desktop stand-in of the native SDK opens jumps through the URL recorder of headless runs.
    const RunResult r = h.Run({}, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = ReadFile(h.Path("tintmaze.log"));
    // The scheme and the page names are searched separately, because the folder between them
    // depends on where the program is installed.
    EXPECT_NE(log.find("URL: open file://"), std::string::npos) << log;
    EXPECT_NE(log.find("/docs/privacy.html"), std::string::npos) << log;
    EXPECT_NE(log.find("/docs/terms.html"), std::string::npos) << log;
}

}  // namespace startup_path_e2e
