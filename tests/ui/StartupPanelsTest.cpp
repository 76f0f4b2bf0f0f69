// The start-up and small pop-up panels on their shipped templates: agreement links in every language, the
// rating prompt's star rules and close delay, the settings switches, the instructions' Arabic alignment.
#include <fstream>
#include <string>
#include <vector>

#include "PanelScene.h"
#include "core/AudioManage_Rs.h"
#include "core/MyUIJson.h"
#include "economy/WZManage_Rs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/null/NullUrlOpener.h"
#include "sdk/SDKManager.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/proxy/DefaultProxy.h"
#include "text/Localization.h"
#include "ui/UIFiveStar_Rs.h"
#include "ui/UIInstructions_Rs.h"
#include "ui/UILoading_Rs.h"
#include "ui/UISet_Rs.h"

namespace startup_panels_test {

using paneltest::PanelScene;
using paneltest::Shipped;

// Drives the loading screen, rating prompt, settings and instructions panels by the calls a
// player's taps would end in, then reads the resulting objects. Open writes a panel's template and
// asks the UI root for that panel; a test then presses buttons through MyClick, moves time on with
// Frame, Frames or Seconds, and compares what is active, scaled, logged or played. Click sounds
// arrive in effects through a hook that SetUp installs. The language, URL opener, audio manager
// and economy switch live outside the fixture, so the tests set them before opening a panel and
// put several of them back at the end.
class StartupPanels : public PanelScene {
protected:
    // The base set-up has to run first because the later steps use what it creates. The language
    // is put back to English here since some tests change it and do not restore it.
    void SetUp() override {
        PanelScene::SetUp();
        MyUIJson::Init();
        Localization::curLanguage = "en";
        Localization::curFont = "Font/Arial Black";
        BuildRoot();
        effects.clear();
        // The closure keeps this fixture's address, so every test needs its own assignment; one
        // left from an earlier test would write into a fixture that is gone.
        BaseUI::effectPlayer = [this](std::string_view name) { effects.emplace_back(name); };
    }
    // With no json the shipped template is used, while a test may pass an altered copy. The result
    // is null both when nothing opened and when the opened panel is of another class, so callers
    // assert on it before using it.
    template <class T>
    T* Open(EUITYPE type, const std::string& name, const std::string& json = "") {
        WriteTemplate(name, json.empty() ? Shipped(name) : json);
        return dynamic_cast<T*>(ui->OpenUI(type));
    }
    // The path is relative to the panel's own transform; one that does not resolve gives null
    // instead of failing.
    static engine::GameObject* Child(engine::Component* panel, const std::string& path) {
        engine::Transform* t = panel->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    // Holds the effect names in playing order. Tests clear it before a tap and compare the whole
    // vector, so a missing sound and a doubled one both fail.
    std::vector<std::string> effects;
};

TEST_F(StartupPanels, EveryLanguagesAgreementLinksOpenAPage) {
    const char* codes[] = {"en", "pt", "ms", "in", "th", "vi", "es", "ru", "fr", "de", "ja", "ko", "tr", "ar", "fil"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        Localization::curLanguage = code;
        const std::string text = UILoading_Rs::AgreeText(code);
        // The search is case-sensitive and covers the whole markup, so one lower-case white colour
        // code left anywhere in the line fails the language.
        EXPECT_EQ(text.find("ffffff"), std::string::npos);
        EXPECT_NE(text.find("<color=#1c5882>"), std::string::npos);
        const engine::RichMarkup parsed = engine::RichLabel::ParseMarkup(text);
        // The count is asserted before the loop below, which would otherwise pass without checking
        // anything when no link was parsed.
        ASSERT_EQ(parsed.links.size(), 2u);
        for (const engine::RichTextNode& link : parsed.links) {
            SCOPED_TRACE(link.text);
            // The target is found from the link's visible words, so a translation reworded without
            // teaching LinkTargetOf the new words ends up as None here.
            EXPECT_NE(UILoading_Rs::LinkTargetOf(link.text), UILoading_Rs::LinkTarget::None);
        }
    }
}

// Reversing the whole string for right-to-left display would break the tags and spell the Latin
// link words backwards. Two parsed links with their exact words show that neither happened.
TEST_F(StartupPanels, ArabicAgreementLineKeepsItsMarkupAndItsLinksReadAsWritten) {
    const std::string text = UILoading_Rs::AgreeText("ar");
    const engine::RichMarkup parsed = engine::RichLabel::ParseMarkup(text);
    ASSERT_EQ(parsed.links.size(), 2u);
    // The line reads from the right: the terms link is drawn first.
    EXPECT_EQ(parsed.links[0].text, "Terms of Use");
    EXPECT_EQ(parsed.links[1].text, "Privacy Policy");
    EXPECT_EQ(parsed.underlines.size(), 2u);
}

// Covers the same tap at three depths: OnClickHy called directly, the label's link event, and a
// pointer click at a screen position.
TEST_F(StartupPanels, LinkTapsOpenTheirPagesAndUnknownTextsOnlyClickAndLog) {
    engine::NullUrlOpener opener;
    GF::SDKManager::SetUrlOpener(&opener);
    sdk::bridge::Mgr::Instance().OnGameInit();
    using Proxy = sdk::bridge::proxy::DefaultProxy;
    // This is the first-start state, the one in which the agreement row is shown.
    gameData_->hasAgree = false;
    auto* panel = Open<UILoading_Rs>(EUITYPE::UILoading_Rs, "UILoading_Rs");
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char* text;
        std::vector<std::string> opened;
    };
    // Only the full text of a link counts. "Privacy" is just a part of a known link and "terms of
    // use" differs in case, so both expect an empty list of opened pages.
    const Case cases[] = {
        {"Privacy Policy", {Proxy::kPrivacyUrl}},
        {"Terms of Use", {Proxy::kTermsUrl}},
        {"秘密規約", {Proxy::kPrivacyUrl}},
        {"ข้อตกลงผู้ใช้", {Proxy::kTermsUrl}},
        {"Privacy", {}},
        {"terms of use", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        opener.Clear();
        effects.clear();
        engine::LogCapture log;
        panel->OnClickHy(c.text);
        EXPECT_EQ(opener.Opened(), c.opened);
        // The sound belongs to the tap and not to the page: it is expected exactly once for
        // unknown texts too.
        EXPECT_EQ(effects, std::vector<std::string>{"button"});
        EXPECT_TRUE(log.Contains(c.text));
    }
    // Both agreement labels of the template hand their link taps to the panel.
    for (engine::RichLabel* label : {panel->xieYiText.Get(), panel->xieYiText2.Get()}) {
        ASSERT_NE(label, nullptr);
        opener.Clear();
        // Going through the label's event instead of calling OnClickHy makes this fail when the
        // panel has not subscribed to that label.
        label->onLinkClick.Invoke(std::string("Terms of Use"));
        EXPECT_EQ(opener.Opened(), std::vector<std::string>{Proxy::kTermsUrl});
    }
    // A tap on the plain words of either label clicks and stops there.
    for (engine::RichLabel* label : {panel->xieYiText.Get(), panel->xieYiText2.Get()}) {
        const auto& links = label->Parsed().links;
        ASSERT_FALSE(links.empty());
        ASSERT_GT(links.front().begin, 0) << "the line starts with plain words";
        // The hand-made node spans from character 0 up to the start of the first link, so it
        // covers just the plain words. That is why the link must begin above 0: an empty span
        // would have no glyph to tap.
        const std::vector<engine::Rect> words = label->GlyphBoxes({"", false, 0, links.front().begin});
        ASSERT_FALSE(words.empty());
        opener.Clear();
        effects.clear();
        engine::PointerEventData tap;
        // Glyph boxes are in the label's layout space while pointer events carry screen positions,
        // hence the conversion. The middle of the first box is used to stay off its edges: x 10
        // and width 8 would give 14.
        tap.position = label->LayoutToScreen(
            {words.front().x + words.front().width / 2.0f, words.front().y + words.front().height / 2.0f});
        label->OnPointerClick(tap);
        EXPECT_TRUE(opener.Opened().empty());
        EXPECT_EQ(effects, std::vector<std::string>{"button"});
    }
    // The manager was given the address of a local opener, so it must let go of it before the
    // function returns.
    GF::SDKManager::SetUrlOpener(nullptr);
}

// The two passes check opposite layouts: agreeNode and firstLogin are active only while hasAgree
// is false, and xieYiText2 only while it is true. Progress and the ticked box are the same in
// both.
TEST_F(StartupPanels, LoadingStartsAtZeroWithTheBoxTickedAndTheRowOnlyOnTheFirstStart) {
    for (const bool hasAgree : {false, true}) {
        SCOPED_TRACE(hasAgree ? "later start" : "first start");
        // Drops what the SDK manager kept from the previous pass, so both kinds of start begin
        // alike.
        GF::SDKManager::Reset();
        gameData_->hasAgree = hasAgree;
        auto* panel = Open<UILoading_Rs>(EUITYPE::UILoading_Rs, "UILoading_Rs");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->progressText.Get()->text, "0%");
        EXPECT_EQ(panel->progress.Get()->fillAmount, 0.0f);
        EXPECT_TRUE(panel->isAgree);
        EXPECT_TRUE(panel->agreeGou.Get()->activeSelf());
        EXPECT_EQ(panel->agreeNode.Get()->activeSelf(), !hasAgree);
        EXPECT_EQ(panel->firstLogin.Get()->activeSelf(), !hasAgree);
        EXPECT_EQ(Child(panel, "xieYiText2")->activeSelf(), hasAgree);
        // The box begins ticked, so a single press must clear it. The handler gets no object here
        // because the tag alone selects the action.
        panel->MyClick("btnAgree", nullptr);
        EXPECT_FALSE(panel->agreeGou.Get()->activeSelf());
        // The layout is checked right after opening, so the panel is closed and a frame is run
        // before the next pass opens one with the other hasAgree value.
        ui->CloseUI(EUITYPE::UILoading_Rs);
        Frame();
    }
}

// The close button is checked about 1.77 s after opening (1.0 + 0.067 + 0.7), far short of the
// five seconds that the next test waits for. Its full scale here therefore comes from the low
// rating and not from the delay.
TEST_F(StartupPanels, FewerThanFiveStarsOfferFeedbackAndShowTheCloseButtonAtOnce) {
    auto* panel = Open<UIFiveStar_Rs>(EUITYPE::UIFiveStar_Rs, "UIFiveStar_Rs");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->arrStar.size(), 5u);
    // The lit picture is the first child of each star object, and its active flag tells whether
    // that star counts as chosen.
    auto lit = [&](int i) { return panel->arrStar[static_cast<std::size_t>(i)].Get()->transform()->GetChild(0); };
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(lit(i)->gameObject()->activeSelf());
    EXPECT_TRUE(panel->whatDoYou.Get()->activeSelf());
    EXPECT_FALSE(panel->btnFeedback.Get()->activeSelf());
    // The button is hidden by a zero scale, so the scale is what has to be read; its active flag
    // would not show the difference.
    EXPECT_EQ(panel->btnClose.Get()->localScale.x, 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(panel->btnClose.Get()->localScale.x, 0.0f);

    // All stars share one tag, so the object passed along tells which was tapped. Index 2 is the
    // third star, which must light indexes 0, 1 and 2.
    panel->MyClick("starGray", panel->arrStar[2].Get());
    Frames(4);  // 0.067 s: the first star has started, the third waits for its 0.1 s delay
    EXPECT_GT(lit(0)->localScale.x, lit(2)->localScale.x);
    Seconds(0.7f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lit(i)->gameObject()->activeSelf(), i <= 2) << i;
    EXPECT_NEAR(lit(2)->localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(panel->btnClose.Get()->localScale.x, 1.0f, 1e-4f);
    EXPECT_FALSE(panel->whatDoYou.Get()->activeSelf());
    EXPECT_TRUE(panel->btnFeedbackText.Get()->activeSelf());
    EXPECT_TRUE(panel->btnFeedback.Get()->activeSelf());
    EXPECT_FALSE(panel->btnEvaluateUs.Get()->activeSelf());

    // One choice per opening.
    panel->MyClick("starGray", panel->arrStar[4].Get());
    // The second tap, on the fifth star, must neither light it nor swap the feedback button for
    // the rating button.
    EXPECT_FALSE(lit(4)->gameObject()->activeSelf());
    EXPECT_FALSE(panel->btnEvaluateUs.Get()->activeSelf());
}

// Time adds up over the steps: 1.0 s before the tap, 0.5 s to show the rating button, then 3.3 s
// to reach 4.8 s. The last 0.8 s ends at 5.6 s, past the five-second mark.
TEST_F(StartupPanels, FiveStarsOfferTheRatingButTheCloseButtonStillWaitsFiveSeconds) {
    auto* panel = Open<UIFiveStar_Rs>(EUITYPE::UIFiveStar_Rs, "UIFiveStar_Rs");
    ASSERT_NE(panel, nullptr);
    Seconds(1.0f);
    panel->MyClick("starGray", panel->arrStar[4].Get());
    Seconds(0.5f);
    EXPECT_TRUE(panel->btnEvaluateUs.Get()->activeSelf());
    EXPECT_TRUE(panel->wouldYouLick.Get()->activeSelf());
    EXPECT_FALSE(panel->btnFeedback.Get()->activeSelf());
    Seconds(3.3f);  // 4.8 s after opening
    EXPECT_EQ(panel->btnClose.Get()->localScale.x, 0.0f);
    Seconds(0.8f);
    // The wide tolerance accepts a scale from 0.8 to 1.2, so the button need not have settled
    // exactly 0.6 s after the delay ends.
    EXPECT_NEAR(panel->btnClose.Get()->localScale.x, 1.0f, 0.2f);
}

TEST_F(StartupPanels, OnlyTheActionButtonsRememberThatThePlayerWasAskedToRate) {
    struct Case {
        const char* tag;
        bool hasFiveStar;
    };
    // The feedback tag is written with a small f, unlike the btnFeedback field; tags are plain
    // strings, so the compiler would not notice a mismatch.
    for (const Case c : {Case{"btnClose", false}, Case{"btnfeedback", true}, Case{"btnEvaluateUs", true}}) {
        SCOPED_TRACE(c.tag);
        // Cleared on each pass, since a true left by one button would hide that the next one
        // failed to set it.
        gameData_->hasFiveStar = false;
        auto* panel = Open<UIFiveStar_Rs>(EUITYPE::UIFiveStar_Rs, "UIFiveStar_Rs");
        ASSERT_NE(panel, nullptr);
        Seconds(1.5f);
        // MyClick bypasses the pointer, so btnClose can be handled at 1.5 s even though its scale
        // is still zero then.
        panel->MyClick(c.tag, nullptr);
        Seconds(1.0f);
        EXPECT_EQ(gameData_->hasFiveStar, c.hasFiveStar);
        // Whichever button is pressed, the panel has to be gone within the second, which also lets
        // the next pass open a new one.
        EXPECT_EQ(ui->CachedPanel(EUITYPE::UIFiveStar_Rs), nullptr);
    }
}

// Sound starts on and music is set off beforehand, so both looks of a switch are seen before any
// tap.
TEST_F(StartupPanels, SettingsSwitchesFlipTheRecordAndTheirLooksFollow) {
    AudioManage_Rs audio(*gameData_);
    App_Rs::AudioManage_Rs = &audio;
    gameData_->MusicEnabled = false;
    auto* panel = Open<UISet_Rs>(EUITYPE::UISet_Rs, "UISet_Rs");
    ASSERT_NE(panel, nullptr);
    // Child 0 of a switch is its "on" look and child 1 its "off" look, so pair(true, false) reads
    // as on.
    auto looks = [](const engine::Ref<engine::Transform>& sw) {
        return std::pair{sw.Get()->GetChild(0)->gameObject()->activeSelf(),
                         sw.Get()->GetChild(1)->gameObject()->activeSelf()};
    };
    EXPECT_EQ(looks(panel->soundBtn), std::pair(true, false));
    EXPECT_EQ(looks(panel->musicBtn), std::pair(false, true));
    // Pointers to members let one loop pair each tag with its record flag and its switch.
    struct Case {
        const char* tag;
        bool GameData::*flag;
        engine::Ref<engine::Transform> UISet_Rs::*sw;
    };
    const Case cases[] = {
        {"btnSound", &GameData::SoundEnabled, &UISet_Rs::soundBtn},
        {"btnMusick", &GameData::MusicEnabled, &UISet_Rs::musicBtn},
        {"btnZD", &GameData::TapEnabled, &UISet_Rs::zdBtn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const bool before = (*gameData_).*c.flag;
        panel->MyClick(c.tag, nullptr);
        EXPECT_EQ((*gameData_).*c.flag, !before);
        // Follows from the value read before the tap: music starts false, so the expected pair is
        // (true, false), the "on" look.
        EXPECT_EQ(looks(panel->*c.sw), std::pair(!before, before));
    }
    // The audio manager is a local object, so the shared pointer to it is cleared before it goes
    // out of scope.
    App_Rs::AudioManage_Rs = nullptr;
}

// Only the horizontal side is mirrored and only for Arabic: left becomes right at the same height,
// while centred text and English stay as given.
TEST_F(StartupPanels, InstructionsMirrorLeftAlignmentsInArabicAndScrollOnlyAfterTheEntrance) {
    using engine::TextAnchor;
    struct Case {
        const char* language;
        TextAnchor given;
        TextAnchor shown;
    };
    const Case cases[] = {
        {"ar", TextAnchor::UpperLeft, TextAnchor::UpperRight},
        {"ar", TextAnchor::MiddleLeft, TextAnchor::MiddleRight},
        {"ar", TextAnchor::LowerLeft, TextAnchor::LowerRight},
        {"ar", TextAnchor::MiddleCenter, TextAnchor::MiddleCenter},
        {"en", TextAnchor::UpperLeft, TextAnchor::UpperLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(static_cast<int>(c.given)));
        Localization::curLanguage = c.language;
        std::string json = Shipped("UIInstructions_Rs");
        // Only the first match is replaced, so the test relies on the content text being the first
        // entry with alignment 0 in the shipped template, and on this exact spacing.
        const std::string upperLeft = "\"alignment\": 0";
        // Without a match, replace would get npos as its position and throw instead of giving a
        // readable failure.
        ASSERT_NE(json.find(upperLeft), std::string::npos);
        json.replace(json.find(upperLeft), upperLeft.size(),
                     "\"alignment\": " + std::to_string(static_cast<int>(c.given)));
        auto* panel = Open<UIInstructions_Rs>(EUITYPE::UIInstructions_Rs, "UIInstructions_Rs", json);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->contentText.Get()->alignment, c.shown);
        EXPECT_FALSE(panel->contentText.Get()->text.empty());
        EXPECT_FALSE(panel->scroll.Get()->vertical);
        // Scrolling is off directly after opening and must be on again by the end of these 2.5 s,
        // so the entrance has to fit into them.
        Seconds(2.5f);
        EXPECT_TRUE(panel->scroll.Get()->vertical);
        ui->CloseUI(EUITYPE::UIInstructions_Rs);
        Frame();
    }
}

// An empty skin list marks a first entry. Music is held back in one combination only, economy on
// together with an empty list.
TEST_F(StartupPanels, EnteringTheGamePlaysMusicExceptOnAFirstEconomyEntryWhichAsksForTheGameChoice) {
    struct Case {
        const char* name;
        bool economy;
        std::vector<int> skins;
        bool music;  // the game music was started
    };
    const Case cases[] = {
        {"first entry, economy on", true, {}, false},
        {"first entry, economy off", false, {}, true},
        {"later entry, economy on", true, {3}, true},
        {"later entry, economy off", false, {3}, true},
    };
    std::filesystem::create_directories(engine::Application::resourcesPath + "/Audio");
    // The file holds one letter and no sound, as only the clip name and the playing flag are
    // checked. The temporary stream closes at the end of this statement, so the file is complete
    // before the loop.
    std::ofstream(engine::Application::resourcesPath + "/Audio/bgmGame.ogg") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WZManage_Rs::ResetForTests();
        // Set after the reset, so that the reset cannot undo it.
        WZManage_Rs::isForecOpen = c.economy;
        *gameData_ = GameData{};
        gameData_->arrSelectSkinId = c.skins;
        // A new manager for each case keeps a clip started in an earlier pass from counting as
        // this one's music.
        AudioManage_Rs audio(*gameData_);
        App_Rs::AudioManage_Rs = &audio;
        engine::LogCapture log;
        UILoading_Rs::EnterTheGame();
        EXPECT_TRUE(gameData_->hasAgree);
        EXPECT_EQ(audio.clip() == "Audio/bgmGame" && audio.isPlaying(), c.music);
        if (c.skins.empty()) {
            EXPECT_EQ(gameData_->WZIsOpen, c.economy);
        }
        // This test writes no template for the game choice, so the message stands for the request
        // itself: it must appear in the first case and in no other.
        EXPECT_EQ(log.Contains("LOADING: the game choice is not available"), c.economy && c.skins.empty());
        App_Rs::AudioManage_Rs = nullptr;
    }
    WZManage_Rs::ResetForTests();
}

TEST_F(StartupPanels, EnteringTheGameOpensTheScreensInOrderAfterClosingTheLoadingPanel) {
    struct Case {
        const char* name;
        bool economy;
        std::vector<int> skins;
        // 0 means the guide is still due and 1 that it is done; with the economy off, the guide is
        // not opened even at 0.
        int hasGuide;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"first entry, economy on", true, {}, 0, {"GameScene", "UIGameTop_Rs", "UIChooseGame_Rs"}},
        {"first entry, economy off", false, {}, 0, {"GameScene"}},
        {"later entry, guide due", true, {2}, 0, {"GameScene", "UIGameTop_Rs", "UIGuide_Rs"}},
        {"later entry, guide done", true, {2}, 1, {"GameScene", "UIGameTop_Rs"}},
        {"later entry, guide due, economy off", false, {2}, 0, {"GameScene"}},
    };
    // Stand-ins that write their opening into the trace.
    const std::pair<const char*, int> screens[] = {
        {"GameScene", 26}, {"UIGameTop_Rs", 22}, {"UIChooseGame_Rs", 18}, {"UIGuide_Rs", 24}};
    // The ids must equal the EUITYPE values of the screens they replace, because they are cast
    // back to that type when the screens are closed.
    for (const auto& [name, id] : screens) WriteTemplate(name, Panel(name, "TracePanel", id, 1, 0, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WZManage_Rs::ResetForTests();
        WZManage_Rs::isForecOpen = c.economy;
        *gameData_ = GameData{};
        gameData_->arrSelectSkinId = c.skins;
        gameData_->hasGuide = c.hasGuide;
        GF::SDKManager::Reset();
        ASSERT_NE(Open<UILoading_Rs>(EUITYPE::UILoading_Rs, "UILoading_Rs"), nullptr);
        // The trace is shared by all passes, so it is emptied right before the call under test.
        paneltest::TracePanel::trace.clear();
        UILoading_Rs::EnterTheGame();
        EXPECT_EQ(ui->CachedPanel(EUITYPE::UILoading_Rs), nullptr);
        std::vector<std::string> opened;
        // Entries have the form "GameScene:OnEnter". Other calls are dropped and the part before
        // the colon is kept, which leaves the screen names in opening order.
        for (const std::string& call : paneltest::TracePanel::trace)
            if (call.ends_with(":OnEnter")) opened.push_back(call.substr(0, call.find(':')));
        EXPECT_EQ(opened, c.opened);
        // All four are closed, including those this case did not open, so every screen has to
        // enter anew in the next pass.
        for (const auto& [name, id] : screens) ui->CloseUI(static_cast<EUITYPE>(id));
        Frame();
    }
    WZManage_Rs::ResetForTests();
}

}  // namespace startup_panels_test
