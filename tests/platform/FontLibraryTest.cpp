// The font chains on the installed faces: which face draws which stretch of a mixed-script line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Debug.h"
#include "platform/gl/FontLibrary.h"

namespace {

class FontLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts_ = new platform::FontLibrary();
        loaded_ = fonts_->Load(std::string(TINTMAZE_ASSETS) + "/Resources/Fonts/fonts.json");
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << "the fonts of tools/deps.sh are not installed"; }

    // "face:text" for each segment, in order.
    static std::vector<std::string> SplitNamed(const char* font, bool bold, const char* text) {
        std::vector<std::string> out;
        for (const platform::FontLibrary::Segment& s : fonts_->Split(font, bold, text))
            out.push_back(std::string(fonts_->FaceName(s.face)) + ":" + s.text);
        return out;
    }

    static inline platform::FontLibrary* fonts_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(FontLibraryTest, MixedScriptLinesGoToTheFaceThatHasTheirGlyphs) {
    struct Case {
        const char* what;
        const char* font;
        bool bold;
        const char* text;
        std::vector<std::string> segments;
    };
    const Case cases[] = {
        // The Thai face has no digits: they go to the first face that has them.
        {"Thai with digits", "Font/Normal", false, "ด่าน 12", {"thai:ด่าน ", "latin:12"}},
        {"Thai with digits, bold", "Font/Arial Black", false, "ด่าน 12", {"thaiBold:ด่าน ", "latinBold:12"}},
        // Arabic arrives as presentation forms in visual order (the line fixer's output); the Latin fallback
        // face has them and comes before the Arabic face in the chain.
        {"Arabic with Latin",
         "Font/Normal",
         false,
         "\uFEE1\uFEFC\uFEB3 LEVEL 3",
         {"latinFallback:\uFEE1\uFEFC\uFEB3 ", "latin:LEVEL 3"}},
        {"Latin then Arabic",
         "Font/Normal",
         false,
         "LEVEL \uFEE1\uFEFC\uFEB3",
         {"latin:LEVEL ", "latinFallback:\uFEE1\uFEFC\uFEB3"}},
        {"Japanese with Latin punctuation", "Font/Normal", false, "レベル 3!", {"japanese:レベル 3!"}},
        {"Japanese then Latin words",
         "Font/Normal",
         false,
         "こんにちは, Tintmaze!",
         {"japanese:こんにちは, ", "latin:Tintmaze!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplitNamed(c.font, c.bold, c.text), c.segments);
        // Every segment draws without a box: its face has all of its glyphs.
        engine::LogCapture log;
        for (const platform::FontLibrary::Segment& s : fonts_->Split(c.font, c.bold, c.text))
            SDL_FreeSurface(fonts_->Render(s, 32));
        EXPECT_FALSE(log.Contains("FONT: no glyph"));
    }
}

TEST_F(FontLibraryTest, ACharacterNoFaceHasIsReportedOnceAsABox) {
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i)
        for (const platform::FontLibrary::Segment& s : fonts_->Split("Font/Normal", false, "ab\U0010FFFD"))
            SDL_FreeSurface(fonts_->Render(s, 32));
    EXPECT_EQ(log.Count("FONT: no glyph for U+10FFFD in face 'latin'"), 1u);
}

}  // namespace
