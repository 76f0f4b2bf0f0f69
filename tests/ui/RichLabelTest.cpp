/*
 * Checks how RichLabel turns marked-up text into display text and spans, and how those spans drive
 * taps and underlines. ParseMarkup is tested by itself first. The fixture then builds one label,
 * gives it text with SetMarkup, asks GlyphBoxes where a span lies and sends clicks at those
 * places. Two listeners sort the answers into tapped for links and plain for other words.
 * SetMarkup has to come before Parsed and GlyphBoxes, because the spans belong to the text set
 * last.
 */
#include <gtest/gtest.h>

#include "engine/EventHandlers.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"

namespace {

using engine::RichLabel;

// Reduces spans to their texts so that a whole list can be compared at once.
std::vector<std::string> Texts(const std::vector<engine::RichTextNode>& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes) out.push_back(n.text);
    return out;
}

TEST(RichLabelMarkup, MarksBecomeSpansAndTheColourTagsStayForTheLabel) {
    struct Case {
        const char* markup;
        const char* display;
        std::vector<std::string> links;
        std::vector<std::string> underlines;
    };
    // #h and #u each open a span at their first use and close it at the next, and they may nest,
    // so "#u#hX#h#u" gives a link and an underline over the same X. #r becomes a line break, an #h
    // that is never closed runs to the end, and a # before another character stays as text.
    const Case cases[] = {
        {"Plain text, no marks", "Plain text, no marks", {}, {}},
        {"I accept the <color=#ffffff>#u#hPrivacy Policy#h#u </color>and <color=#ffffff>#u#hTerms of Use#h#u </color>",
         "I accept the <color=#ffffff>Privacy Policy </color>and <color=#ffffff>Terms of Use </color>",
         {"Privacy Policy", "Terms of Use"},
         {"Privacy Policy", "Terms of Use"}},
        {"one#rtwo", "one\ntwo", {}, {}},
        {"#uunderlined only#u", "underlined only", {}, {"underlined only"}},
        {"open #hto the end", "open to the end", {"to the end"}, {}},
        {"100# and #x stay", "100# and #x stay", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const engine::RichMarkup m = RichLabel::ParseMarkup(c.markup);
        EXPECT_EQ(m.display, c.display);
        EXPECT_EQ(Texts(m.links), c.links);
        EXPECT_EQ(Texts(m.underlines), c.underlines);
        for (const auto& link : m.links) EXPECT_TRUE(link.isLink);
    }
}

class RichLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::GameObject* go = engine::GameObject::Create("label", nullptr, true);
        // Fixed box and font size, so glyph positions come from the markup alone.
        go->rectTransform()->sizeDelta = {1000.0f, 200.0f};
        label = go->AddComponent<RichLabel>();
        label->fontSize = 40;
        label->onLinkClick.AddListener([this](std::string text) { tapped.push_back(std::move(text)); });
        label->onTextClick.AddListener([this](std::string text) { plain.push_back(std::move(text)); });
    }
    // The listeners hold this, so the label's world is cleared while the fixture still exists.
    void TearDown() override { engine::ProcessState::ResetAll(); }
    // Calls the click handler directly, without event routing. The handler expects a screen
    // position, hence the conversion from layout coordinates.
    void TapAt(engine::Vec2 layoutPoint) {
        engine::PointerEventData data;
        data.position = label->LayoutToScreen(layoutPoint);
        label->OnPointerClick(data);
    }
    static engine::Vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2.0f, r.y + r.height / 2.0f}; }
    RichLabel* label = nullptr;
    std::vector<std::string> tapped;  // link taps
    std::vector<std::string> plain;   // taps on plain words
};

TEST_F(RichLabelTest, TapsOnALinksGlyphsReportItsTextAndTapsElsewhereReportNoLink) {
    label->SetMarkup("Read the <color=#7fe3ff>#u#hTerms of Use#h#u </color>and #hPrivacy#h#rnext line");
    const auto& links = label->Parsed().links;
    ASSERT_EQ(links.size(), 2u);
    const std::vector<engine::Rect> terms = label->GlyphBoxes(links[0]);
    // "Terms of Use" has 12 characters with its two blanks, so blanks inside a link have boxes and
    // can be tapped too.
    ASSERT_EQ(terms.size(), 12u);
    // The first and last glyphs test both ends of the span.
    TapAt(Centre(terms.front()));
    TapAt(Centre(terms.back()));
    const std::vector<engine::Rect> privacy = label->GlyphBoxes(links[1]);
    ASSERT_EQ(privacy.size(), 7u);
    TapAt(Centre(privacy[3]));
    EXPECT_EQ(tapped, (std::vector<std::string>{"Terms of Use", "Terms of Use", "Privacy"}));
    // Emptied so that the three misses below are judged on their own.
    tapped.clear();
    TapAt({5.0f, Centre(terms.front()).y});                                       // on "Read"
    // Two units past the link's last box. The colour tag still covers this blank, but the link has
    // ended, so colour must not decide what counts as a link.
    TapAt({terms.back().x + terms.back().width + 2.0f, Centre(terms.back()).y});  // the blank after the link
    // Layout y grows downward, so adding one box height lands on the line below.
    TapAt({Centre(privacy[0]).x, Centre(privacy[0]).y + privacy[0].height});      // the next line
    EXPECT_TRUE(tapped.empty());
}

TEST_F(RichLabelTest, TapsOnPlainWordsReportTheStretchBetweenTheLinksAndTapsOffTheGlyphsNothing) {
    label->SetMarkup("Agree the #hTerms#h & #hPrivacy#h");
    const auto& links = label->Parsed().links;
    ASSERT_EQ(links.size(), 2u);
    const std::vector<engine::Rect> terms = label->GlyphBoxes(links[0]);
    const std::vector<engine::Rect> privacy = label->GlyphBoxes(links[1]);
    ASSERT_FALSE(terms.empty());
    ASSERT_FALSE(privacy.empty());
    // Both links stand on one line, so one y value serves the taps along it.
    const float row = Centre(terms.front()).y;
    struct Case {
        const char* what;
        engine::Vec2 at;
        std::vector<std::string> plain;
        std::vector<std::string> links;
    };
    // A plain stretch is reported whole, blanks included: a tap on "Agree" gives "Agree the ", and
    // one halfway between the links gives " & ". A link tap fills only the link list, and points
    // 20 units past the last glyph or one box height lower fill neither.
    const Case cases[] = {
        {"first word", {5.0f, row}, {"Agree the "}, {}},
        {"between the links", {(terms.back().x + terms.back().width + privacy.front().x) / 2.0f, row}, {" & "}, {}},
        {"a link", Centre(privacy.front()), {}, {"Privacy"}},
        {"past the last glyph", {privacy.back().x + privacy.back().width + 20.0f, row}, {}, {}},
        {"under the line", {5.0f, row + terms.front().height}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are emptied per tap, so each row also proves that the other listener stayed
        // silent.
        plain.clear();
        tapped.clear();
        TapAt(c.at);
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(tapped, c.links);
    }
}

TEST_F(RichLabelTest, UnderlinesAreBarsUnderTheirGlyphsInTheGlyphColour) {
    label->SetMarkup("ab <color=#ff0000>#ucd#u</color> ef");
    // The bar is a child object of the label, found by its name.
    engine::Transform* bar = label->transform()->Find("underline");
    ASSERT_NE(bar, nullptr);
    const auto boxes = label->GlyphBoxes(label->Parsed().underlines.at(0));
    ASSERT_EQ(boxes.size(), 2u);
    auto* rt = dynamic_cast<engine::RectTransform*>(bar);
    EXPECT_NEAR(rt->anchoredPosition.x, boxes[0].x, 1e-3f);
    // One bar spans both glyphs, from the left edge of "c" to the right edge of "d".
    EXPECT_NEAR(rt->sizeDelta.x, boxes[1].x + boxes[1].width - boxes[0].x, 1e-3f);
    // The colour comes from the tag around the underlined text: #ff0000 gives red 1 and green 0.
    const engine::Color c = bar->gameObject()->GetComponent<engine::Image>()->color;
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    label->SetMarkup("no underline now");
    // The old bar is looked for only after a frame, which gives its removal time to take effect.
    engine::World::Get().Tick(1.0f / 60.0f);
    EXPECT_EQ(label->transform()->Find("underline"), nullptr);
}

}  // namespace
