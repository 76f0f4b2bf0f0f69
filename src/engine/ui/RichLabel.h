#pragma once
// A label with the inline markup of the game's agreement texts, on top of the label's own <color> tags:
//   "#u" … "#u"   underlined (drawn as thin bars under the glyphs, in the glyphs' colour)
//   "#h" … "#h"   one link; its text is exactly the visible characters between the marks
//   "#r"          a line break
// A tap on a link's laid-out glyphs calls onLinkClick with its text; a tap on other glyphs calls onTextClick
// with the plain stretch between links that holds them. Taps off the glyphs call nothing.
// An unclosed "#u" or "#h" runs to the end of the text. A text without markup is shown unchanged.
//   ParseMarkup    the pure step: label text and spans in visible-character indices (tests)
//   SetMarkup      parses, sets `text`, rebuilds the underline bars
//   LinkAt         the link under a point in layout space (x right, y down from the rect's top-left)
// Relies on Awake (parses the prefab field "markup") and LateUpdate (bars follow size changes).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EventHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct RichTextNode {
    std::string text;     // UTF-8, visible characters only
    bool isLink = false;  // true for every node onLinkClick delivers
    int begin = 0;        // first visible character (code point index)
    int end = 0;          // one past the last
};

struct RichMarkup {
    std::string display;              // what the label draws (colour tags kept, marks removed, "#r" → "\n")
    std::vector<RichTextNode> links;  // in text order
    std::vector<RichTextNode> underlines;
};

class RichLabel : public Text, public IPointerClickHandler {
public:
    std::string markup;                // = ""; prefab field "markup"
    UiEvent<std::string> onLinkClick;  // the tapped link's text; prefab field "onLinkClick" (dynamic calls get it)
    UiEvent<std::string> onTextClick;  // the tapped plain stretch; prefab field "onTextClick" (dynamic calls get it)

    [[nodiscard]] static RichMarkup ParseMarkup(std::string_view markupText);
    void SetMarkup(std::string markupText);
    [[nodiscard]] const RichMarkup& Parsed() const { return parsed_; }

    // hit testing on the laid-out glyphs
    [[nodiscard]] std::optional<RichTextNode> LinkAt(Vec2 layoutPoint) const;
    [[nodiscard]] std::optional<RichTextNode> LinkAtScreen(Vec2 screen) const;
    [[nodiscard]] std::optional<RichTextNode> NodeAt(Vec2 layoutPoint) const;    // a link, or the plain stretch
    [[nodiscard]] std::vector<Rect> GlyphBoxes(const RichTextNode& node) const;  // layout space, one per glyph
    [[nodiscard]] Vec2 LayoutToScreen(Vec2 layoutPoint) const;                   // for scripted taps

    void OnPointerClick(PointerEventData& data) override;
    void Awake() override;
    void LateUpdate() override;
    std::string_view TypeName() const override { return "RichLabel"; }
    void Visit(FieldVisitor& v) override;

private:
    struct Glyph {
        int visibleIndex = 0;
        Rect box;  // layout space
        Color color;
    };
    [[nodiscard]] std::vector<Glyph> LayoutGlyphs() const;
    [[nodiscard]] Vec2 ScreenToLayout(Vec2 screen) const;
    void RebuildUnderlines();

    RichMarkup parsed_;
    std::vector<char32_t> visible_;  // visible code points of the display text
    Vec2 builtFor_{-1.0f, -1.0f};    // rect size the bars were built for
    std::vector<Ref<GameObject>> bars_;
};

}  // namespace engine
