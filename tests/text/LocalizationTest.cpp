/*
 * Checks the way from a language code to the text on a label: which table column and font a code
 * selects, how Arabic is rearranged for display, and how labels follow a change of language. The
 * fixture resets the process and puts a single "Hello" row into MyUIJson::config, which
 * Localization reads. A test then picks the language through a device override, a stored
 * preference or SetLanguage. Labels hear of a change through LocalizationEvent, so the last test
 * covers that bus by itself.
 */
#include <gtest/gtest.h>

#include "core/MyUIJson.h"
#include "core/UIConfigData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/SystemLanguage.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "text/ArabicLineFixer.h"
#include "text/Localization.h"
#include "text/LocalizationEvent.h"
#include "text/LocalizationText.h"

namespace {

// The row is added after the reset, and only some of its columns are filled; codes without a text
// of their own are expected to show "Hello", which is both the key and the English text.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        language hello;
        hello.English = "Hello";
        hello.Thailand = "";  // missing translation
        hello.Japanese = "こんにちは";
        hello.Indonesia = "Halo";
        hello.Arabic = "سلام";
        MyUIJson::config.language.Set("Hello", hello);
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(LocalizationTest, LanguageCodesPickTheirColumnAndFont) {
    struct Case {
        const char* code;
        const char* text;
        const char* font;
    };
    const Case cases[] = {
        {"en", "Hello", "Font/Arial Black"}, {"in", "Halo", "Font/Arial Black"},  {"ja", "こんにちは", "Font/Normal"},
        {"th", "Hello", "Font/Normal"},  // empty Thai text: the key itself
        {"hi", "Hello", "Font/Arial Black"}, {"zh", "Hello", "Font/Arial Black"}, {"fil", "Hello", "Font/Arial Black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The override must be set before Init, which looks up the device language. Init does not
        // store what it found: a stored "en" would win over the override of the next case.
        engine::SystemLanguage::SetOverride(c.code);
        Localization::Init();
        EXPECT_EQ(Localization::curLanguage, c.code);
        EXPECT_EQ(Localization::curFont, c.font);
        EXPECT_EQ(Localization::GetValue("Hello"), c.text);
    }
}

TEST_F(LocalizationTest, StoredLanguageWinsOverTheDeviceAndAKeyWithoutRowShowsItself) {
    // Stored before Init, because Init is what reads the preference.
    engine::PlayerPrefs::SetString("Language", "ja");
    Localization::Init();
    EXPECT_EQ(Localization::curLanguage, "ja");
    EXPECT_EQ(Localization::GetValue("LEVEL 12"), "LEVEL 12");
    EXPECT_EQ(Localization::GetValue(""), "");
}

TEST_F(LocalizationTest, DesktopLocalesMapToTheTableCodes) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // Region and encoding are cut off, and of a list such as "fr:en" the first entry counts. Two
    // codes are renamed to the ones the table uses: id becomes in, tl becomes fil. "C" names no
    // language and gives an empty code.
    const Case cases[] = {{"de_DE.UTF-8", "de"}, {"id_ID.UTF-8", "in"}, {"tl_PH", "fil"}, {"fil", "fil"},
                          {"pt_BR.UTF-8", "pt"}, {"ms_MY", "ms"},       {"fr:en", "fr"},  {"C", ""},
                          {"zh_CN.UTF-8", "zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(engine::SystemLanguage::MapLocale(c.locale), c.code);
    }
}

TEST_F(LocalizationTest, ArabicIsShapedInVisualOrderWithBracketsSwapped) {
    // س ل ا م: seen initial, lam-alef final ligature, meem isolated; displayed right to left.
    EXPECT_EQ(ArabicLineFixer::ChangeALBText2("سلام"), "\uFEE1\uFEFC\uFEB3");
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},
        {"12 abc", "abc 12"},  // runs keep their reading order, placed right to left
        {"a\n\nb", "a\n\nb"},  // empty lines stay
        {"<b>", ">b<"},        // brackets swapped after reordering
        {"x@#@y", "x>y"},      // an existing marker also turns into '>'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ArabicLineFixer::ChangeALBText2(c.in), c.out);
    }
    // Each line is reordered separately. Reversing the whole text at once would also swap the
    // lines.
    const std::string two = ArabicLineFixer::ChangeALBText2("سلام\nسلام");
    EXPECT_EQ(two, "\uFEE1\uFEFC\uFEB3\n\uFEE1\uFEFC\uFEB3") << "two lines keep their order";
    EXPECT_NE(ArabicLineFixer::ChangeALBText2("سلام\r\nسلام").find('\r'), std::string::npos)
        << "a carriage return stays inside its line";
}

TEST_F(LocalizationTest, LabelsRefreshOnLanguageChangeAndMirrorLeftAlignmentInArabic) {
    Localization::Init();
    engine::GameObject* go = engine::GameObject::Create("Label", nullptr, true);
    auto* text = go->AddComponent<engine::Text>();
    text->alignment = engine::TextAnchor::MiddleLeft;
    auto* loc = go->AddComponent<LocalizationText>();
    loc->SetKey("Hello");
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->font, "Font/Arial Black");
    // The label is not touched here: SetLanguage announces the change, and the label updates its
    // text and alignment itself. It also stores the choice, as checked below.
    Localization::SetLanguage("ar");
    EXPECT_EQ(text->text, "\uFEE1\uFEFC\uFEB3");
    EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(text->font, "Font/Arial Black") << "the font stays the start-up one";
    EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "ar");
    engine::Object::Destroy(go);
    // After Destroy and one tick the label must have left the bus, otherwise the next language
    // change would call a label that no longer exists.
    engine::World::Get().Tick(0.016f);
    EXPECT_EQ(LocalizationEvent::ListenerCount(LocalizationEventType::ChangeLanguage), 0u);
}

// The fixer writes display order, which a label can no longer wrap: a localized paragraph is broken into lines
// first (at the size best fit will give it), so its first words stay on its first line.
TEST_F(LocalizationTest, ArabicParagraphsOfLocalizedLabelsKeepTheirFirstWordsOnTheFirstLine) {
    language para;
    para.English = "Para";
    para.Arabic = "أولى ثانية ثالثة رابعة خامسة سادسة سابعة ثامنة";
    MyUIJson::config.language.Set("Para", para);
    struct Case {
        const char* name;
        bool bestFit;
    };
    for (const Case c : {Case{"fixed size", false}, Case{"best fit", true}}) {
        SCOPED_TRACE(c.name);
        // Set before the label exists, so SetKey below finds Arabic at once and no change event is
        // involved.
        Localization::SetLanguage("ar");
        engine::GameObject* go = engine::GameObject::Create("Label", nullptr, true);
        // The width of 160 is too small for eight words, which forces line breaks.
        go->rectTransform()->sizeDelta = {160.0f, 400.0f};
        auto* text = go->AddComponent<engine::Text>();
        text->fontSize = 30;
        // With best fit the size lies between 10 and 20, without it the size is 30, so the two
        // cases break the paragraph at different widths of text.
        text->resizeTextForBestFit = c.bestFit;
        text->resizeTextMinSize = 10;
        text->resizeTextMaxSize = 20;
        go->AddComponent<LocalizationText>()->SetKey("Para");
        const std::string shown = text->text;
        const std::size_t firstBreak = shown.find('\n');
        ASSERT_NE(firstBreak, std::string::npos) << "a paragraph wider than its label is broken into lines";
        // The label holds shaped letters in display order, so the words searched for must go
        // through the same fixer; the plain words would not be found.
        const std::string firstWord = ArabicLineFixer::ChangeALBText2("أولى");
        const std::string lastWord = ArabicLineFixer::ChangeALBText2("ثامنة");
        EXPECT_NE(shown.substr(0, firstBreak).find(firstWord), std::string::npos) << "first words on the first line";
        // Reordering the paragraph before breaking it would put the last word on the first line;
        // this check and the next catch that.
        EXPECT_EQ(shown.substr(0, firstBreak).find(lastWord), std::string::npos);
        EXPECT_NE(shown.substr(shown.rfind('\n')).find(lastWord), std::string::npos) << "last words on the last";
        engine::Object::Destroy(go);
        engine::World::Get().Tick(0.016f);
    }
}

TEST_F(LocalizationTest, EventBusFailsWithItsFixedMessagesAndIsSilentWhenClosed) {
    GF::CallBack<> cb([] {});
    // Written as try and catch because the exact message matters, not just the exception type.
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, cb);
        ADD_FAILURE() << "removing from an empty bus must fail";
    } catch (const LocalizationEventException& e) {
        EXPECT_STREQ(e.what(), "移除失败，事件码为空");
    }
    // With the bus closed, adding registers nothing, and the removal that threw above passes
    // silently.
    Localization::isOpen = false;
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, cb);
    EXPECT_EQ(LocalizationEvent::ListenerCount(LocalizationEventType::ChangeLanguage), 0u);
    EXPECT_NO_THROW(LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, cb));
}

}  // namespace
