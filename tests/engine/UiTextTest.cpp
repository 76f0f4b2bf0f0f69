/*
 * Tests text from markup to finished lines: RichText turns tags into styled runs, TextLayout
 * breaks and places them, and the Text component caches the outcome. The layout tests use the
 * fallback metrics, whose fixed glyph widths let line breaks be worked out by hand. The cache test
 * takes another route: it compares a label's answers with a layout built from scratch out of the
 * label's current settings, so it needs no expected numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/ui/FallbackFontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// With the fallback metrics at size 20 a Latin glyph is 11 wide, a CJK glyph 20, a line 24 high.
TextSettings Box(float width, float height, int size = 20) {
    TextSettings s;
    s.fontSize = size;
    s.extents = {width, height};
    return s;
}

// Joins the runs of a line, so style changes inside it don't show in the comparison. A line
// without runs gives an empty string and still counts as a line.
std::vector<std::string> LineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) {
        std::string t;
        for (const GlyphRun& g : l.runs) t += g.text;
        out.push_back(t);
    }
    return out;
}

TEST(UiTextLayout, WrapsAtSpacesThenInsideLongWordsAndBetweenWideCharacters) {
    struct Case {
        const char* text;
        HorizontalWrapMode wrap;
        std::vector<std::string> lines;
    };
    // A width of 110 holds ten Latin glyphs. "hello world" needs 11 × 11 = 121 and breaks at the
    // space, which belongs to neither line. A word of 16 letters has no space to break at and
    // splits into 10 and 6. Empty text still gives one empty line.
    const Case cases[] = {
        {"hello world again", HorizontalWrapMode::Wrap, {"hello", "world", "again"}},
        {"abcdefghijklmnop", HorizontalWrapMode::Wrap, {"abcdefghij", "klmnop"}},
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE6\x9C\x8B",
         HorizontalWrapMode::Wrap,
         {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE6\x9C\x8B"}},  // 5 × 20 = 100 fits
        {"one\ntwo", HorizontalWrapMode::Wrap, {"one", "two"}},
        {"hello world again", HorizontalWrapMode::Overflow, {"hello world again"}},
        {"", HorizontalWrapMode::Wrap, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The height of 1000 keeps vertical truncation out of the wrapping cases.
        TextSettings s = Box(110, 1000);
        s.horizontalOverflow = c.wrap;
        EXPECT_EQ(LineTexts(TextLayout::Build(c.text, s, FallbackFontMetrics{})), c.lines);
    }
    // Six CJK glyphs in 50 units: two to a line, no spaces needed.
    const auto cjk = TextLayout::Build("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE6\x9C\x8B\xE5\x8F\x8B",
                                       Box(50, 1000), FallbackFontMetrics{});
    // 50 / 20 leaves room for two whole glyphs, and six glyphs make three lines.
    EXPECT_EQ(cjk.lines.size(), 3u);
}

TEST(UiTextLayout, TruncatesLinesThatDoNotFitTheHeight) {
    const auto r = TextLayout::Build("hello world again", Box(110, 50), FallbackFontMetrics{});
    // Two lines need 48 of the 50 units; the third would reach 72 and is dropped.
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"hello", "world"}));
    EXPECT_TRUE(r.truncated);
    TextSettings open = Box(110, 50);
    // With vertical overflow the same box keeps all three lines, so the height alone caused the
    // cut.
    open.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build("hello world again", open, FallbackFontMetrics{}).lines.size(), 3u);
}

TEST(UiTextLayout, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vec2 box;
        int expected;
    };
    // If glyph widths scale with the size, a glyph takes 0.55 of it. At 18 the eleven glyphs need
    // 108.9 and fit into 110; at 19 they need 114.95, wrap, and two lines exceed the height of 30.
    const Case cases[] = {
        {"hello world", {110, 30}, 18},                         // 19 would wrap to two lines, too tall
        {"hi", {1000, 1000}, 40},                               // capped at the maximum
        {"a very long caption that cannot fit", {20, 15}, 10},  // nothing fits: the minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings s = Box(c.box.x, c.box.y);
        s.bestFit = true;
        s.minSize = 10;
        s.maxSize = 40;
        const auto r = TextLayout::Build(c.text, s, FallbackFontMetrics{});
        EXPECT_EQ(r.fontSize, c.expected);
        ASSERT_FALSE(r.lines.empty());
        // The chosen size must reach the runs too. Box sets 20, which is none of the expected
        // sizes, so a run left at the original size fails.
        EXPECT_EQ(r.lines[0].runs[0].size, c.expected);
    }
}

TEST(UiTextLayout, AlignmentOffsetsLinesInsideTheRect) {
    struct Case {
        TextAnchor anchor;
        float x, top;
    };
    // Two glyphs are 22 wide and the line is 24 high, so the lower right case leaves 200 - 22 =
    // 178 and 100 - 24 = 76.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, 89, 38},  // (200 − 22) / 2, (100 − 24) / 2
        {TextAnchor::LowerRight, 178, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextSettings s = Box(200, 100);
        s.alignment = c.anchor;
        const auto r = TextLayout::Build("ab", s, FallbackFontMetrics{});
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_FLOAT_EQ(r.lines[0].runs[0].x, c.x);
        EXPECT_FLOAT_EQ(r.lines[0].top, c.top);
    }
}

TEST(UiTextLayout, RichRunsKeepTheirStyleAcrossALineBreak) {
    TextSettings s = Box(110, 1000);
    // White as the base colour proves that the red on both lines comes from the tag. The tag's own
    // characters take no width: the visible text still breaks after "hello".
    s.color = Color::White();
    const auto r = TextLayout::Build("<color=#ff0000>hello world</color>", s, FallbackFontMetrics{});
    ASSERT_EQ(r.lines.size(), 2u);
    for (const TextLine& l : r.lines) EXPECT_EQ(l.runs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"hello", "world"}));
}

// Builds an expected run. The defaults, no colour and size 0, stand for a property that no tag has
// set.
StyledRun Styled(std::string text, std::optional<Color> color = {}, bool bold = false, bool italic = false,
                 int size = 0) {
    StyledRun r;
    r.text = std::move(text);
    r.color = color;
    r.bold = bold;
    r.italic = italic;
    r.size = size;
    return r;
}

TEST(UiRichText, ParsesWellFormedTagsAndShowsBrokenOnesLiterally) {
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    struct Case {
        const char* text;
        std::vector<StyledRun> runs;
    };
    // A tag counts only with a matching closer and a valid value; otherwise it joins the
    // surrounding text in one run. Hex colours work with 6 or 8 digits in either case, but not
    // with 3. In the last case the bold pair closes first, so the inner opener is shown as bold
    // text and the late closer as plain text.
    const Case cases[] = {
        {"plain", {Styled("plain")}},
        {"a<b>b</b>c", {Styled("a"), Styled("b", {}, true), Styled("c")}},
        {"<color=#ff0000>red</color>", {Styled("red", red)}},
        {"<color=#FF0000FF>red</color>", {Styled("red", red)}},
        {"<color=red>red</color>", {Styled("red", red)}},
        {"<b><color=#00ff00>g</color></b>", {Styled("g", green, true)}},
        {"<size=30>big</size>", {Styled("big", {}, false, false, 30)}},
        {"<i>it</i>", {Styled("it", {}, false, true)}},
        // broken markup: kept as text, never dropped
        {"<b>unclosed", {Styled("<b>unclosed")}},
        {"stray</b>", {Styled("stray</b>")}},
        {"<color=#zz0000>x</color>", {Styled("<color=#zz0000>x</color>")}},
        {"<color=#fff>x</color>", {Styled("<color=#fff>x</color>")}},
        {"<size=-3>x</size>", {Styled("<size=-3>x</size>")}},
        {"a < b > c", {Styled("a < b > c")}},
        {"<b", {Styled("<b")}},
        {"<<b>x</b>", {Styled("<"), Styled("x", {}, true)}},
        {"<b><i>x</b></i>", {Styled("<i>x", {}, true), Styled("</i>")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Parse(c.text), c.runs);
    }
}

TEST(UiRichText, StripKeepsVisibleText) {
    // Strip follows the same rule as Parse: the complete pairs vanish, while the unclosed italic
    // tag remains visible.
    EXPECT_EQ(RichText::Strip("<b>Hi</b> <color=#00ff00>there</color> <i>"), "Hi there <i>");
}

TEST(UiTextCache, ALabelLaysOutAgainWhenItsTextASettingOrItsRectChanges) {
    // The label is read once before each change (filling its caches); afterwards the cached answers must equal
    // a layout built from scratch.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(Text& label, RectTransform& rect);
    };
    // The text of equal length catches a cache that notices only a changed length. The colour case
    // moves no glyph, yet the cached runs carry the colour and must be rebuilt.
    const Case cases[] = {
        {"text", [](Text& t, RectTransform&) { t.text = "a much longer line of words"; }},
        {"text of equal length", [](Text& t, RectTransform&) { t.text = "Hello WWWWW"; }},
        {"font size", [](Text& t, RectTransform&) { t.fontSize = 40; }},
        {"wrap off", [](Text& t, RectTransform&) { t.horizontalOverflow = HorizontalWrapMode::Overflow; }},
        {"line spacing", [](Text& t, RectTransform&) { t.lineSpacing = 2.0f; }},
        {"narrower rect", [](Text&, RectTransform& r) { r.sizeDelta.x = 40; }},
        {"colour",
         [](Text& t, RectTransform&) {
             t.color = {1, 0, 0, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without the previous label, so its caches are filled only by the two
        // reads below.
        World::Get().Clear();
        GameObject* go = GameObject::Create("Label", nullptr, true);
        go->rectTransform()->sizeDelta = {120, 200};
        auto* label = go->AddComponent<Text>();
        label->text = "Hello world";
        label->fontSize = 20;
        (void)label->PreferredSize();
        (void)label->Layout();
        c.change(*label, *go->rectTransform());
        // Settings are read after the change, so the reference layout uses the new values and the
        // new rect.
        const TextSettings now = label->Settings();
        const Vec2 fresh = TextLayout::PreferredSize(label->text, now, Text::fontMetrics());
        EXPECT_EQ(label->PreferredSize(), fresh);
        const TextLayoutResult rebuilt = TextLayout::Build(label->text, now, Text::fontMetrics());
        EXPECT_EQ(LineTexts(label->Layout()), LineTexts(rebuilt));
        // These stop the test before the indexing below could go out of range.
        ASSERT_FALSE(label->Layout().lines.empty());
        ASSERT_FALSE(label->Layout().lines[0].runs.empty());
        // LineTexts compares only characters, so colour and size need checks of their own.
        EXPECT_EQ(label->Layout().lines[0].runs[0].color, rebuilt.lines[0].runs[0].color);
        EXPECT_EQ(label->Layout().lines[0].runs[0].size, rebuilt.lines[0].runs[0].size);
    }
    World::Get().Clear();
}

}  // namespace
