/*
 * Turns marked-up text into a label with underline bars and clickable spans. ParseMarkup yields
 * the display text plus spans counted in visible characters, and SetMarkup stores both and
 * rebuilds the bars. LayoutGlyphs ties each laid-out glyph back to its visible index, which is
 * what lets hit tests and underlines find their span. Clicks go from screen to layout space, then
 * through NodeAt to one of the two events. parsed_, visible_ and text must describe the same
 * string, so they are replaced together in SetMarkup.
 */
#include "engine/ui/RichLabel.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/IFontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/internal/Utf8.h"

namespace engine {

namespace {

// Private-use code points that stand for the marks while the colour tags are resolved.
constexpr char32_t kUnderlineMark = 0xE000;
constexpr char32_t kLinkMark = 0xE001;
constexpr const char* kUnderlineMarkUtf8 = "\xEE\x80\x80";
constexpr const char* kLinkMarkUtf8 = "\xEE\x80\x81";

using internal::AppendUtf8;

std::string TextOf(const std::vector<char32_t>& cps, int begin, int end) {
    std::string s;
    for (int i = begin; i < end; ++i) AppendUtf8(s, cps[static_cast<std::size_t>(i)]);
    return s;
}

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(internal::NextCodepoint(s, i));
    return out;
}

}  // namespace

RichMarkup RichLabel::ParseMarkup(std::string_view src) {
    // Pass 1: marks become placeholder code points, "#r" a newline.
    std::string marked;
    for (std::size_t i = 0; i < src.size(); ++i) {
        // A '#' that is last or not followed by u, h or r stays as text. In "##u" the first '#' is
        // kept and the second starts the mark.
        if (src[i] == '#' && i + 1 < src.size()) {
            const char c = src[i + 1];
            if (c == 'u' || c == 'h' || c == 'r') {
                marked += c == 'u' ? kUnderlineMarkUtf8 : c == 'h' ? kLinkMarkUtf8 : "\n";
                ++i;
                continue;
            }
        }
        marked += src[i];
    }
    // Pass 2: the label's own tag rules decide what is visible; the placeholders give the span edges.
    RichMarkup out;
    std::vector<char32_t> visible;
    // -1 means no span is open. Underlines and links are tracked apart, so the two kinds may
    // overlap freely, while a second mark of the same kind closes the first.
    int underlineStart = -1, linkStart = -1;
    // Takes the characters from `start` up to the present end and marks the span closed. Two marks
    // in a row give an empty node with begin equal to end, which no glyph can fall into.
    auto close = [&visible](std::vector<RichTextNode>& list, int& start, bool link) {
        list.push_back(
            {TextOf(visible, start, static_cast<int>(visible.size())), link, start, static_cast<int>(visible.size())});
        start = -1;
    };
    for (const StyledRun& run : RichText::Parse(marked)) {
        for (char32_t cp : Decode(run.text)) {
            // A mark adds nothing to `visible`, so it sits at the index of the next character:
            // "a#ubc#ud" opens at 1 and closes at 3, giving "bc" with begin 1 and end 3.
            const int at = static_cast<int>(visible.size());
            if (cp == kUnderlineMark) {
                if (underlineStart < 0)
                    underlineStart = at;
                else
                    close(out.underlines, underlineStart, false);
            } else if (cp == kLinkMark) {
                if (linkStart < 0)
                    linkStart = at;
                else
                    close(out.links, linkStart, true);
            } else {
                visible.push_back(cp);
            }
        }
    }
    if (underlineStart >= 0) close(out.underlines, underlineStart, false);
    if (linkStart >= 0) close(out.links, linkStart, true);
    // The display text is cut from `marked`, not from `visible`, because the colour tags must
    // survive for the label to draw. Copying the source bytes leaves all but the marks as they
    // were.
    for (std::size_t i = 0; i < marked.size();) {
        const std::size_t from = i;
        const char32_t cp = internal::NextCodepoint(marked, i);
        if (cp != kUnderlineMark && cp != kLinkMark) out.display.append(marked, from, i - from);
    }
    return out;
}

void RichLabel::SetMarkup(std::string markupText) {
    markup = std::move(markupText);
    parsed_ = ParseMarkup(markup);
    text = parsed_.display;
    visible_.clear();
    // Parsed from the text that is drawn, since LayoutGlyphs compares these code points with the
    // laid-out runs.
    for (const StyledRun& run : RichText::Parse(text))
        for (char32_t cp : Decode(run.text)) visible_.push_back(cp);
    // No real rect has this size, so if there is no rect yet, LateUpdate still sees a difference
    // and builds the bars once one exists.
    builtFor_ = {-1.0f, -1.0f};
    RebuildUnderlines();
}

// Rebuilds glyph boxes from the layout's lines and runs. The index `v` only moves forward: for "ab
// cd" wrapped after "ab", the 'c' of the second line skips the dropped space at 2 and matches
// index 3.
std::vector<RichLabel::Glyph> RichLabel::LayoutGlyphs() const {
    std::vector<Glyph> glyphs;
    const TextLayoutResult& layout = Layout();
    const IFontMetrics& metrics = fontMetrics();
    const bool boldStyle = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    std::size_t v = 0;  // next visible character to match
    for (const TextLine& line : layout.lines) {
        for (const GlyphRun& run : line.runs) {
            float x = run.x;
            char32_t prev = 0;
            const std::vector<char32_t> cps = Decode(run.text);
            for (char32_t cp : cps) {
                // Line breaks and the spaces dropped at wrap points have no glyph.
                while (v < visible_.size() && visible_[v] != cp) ++v;
                float w = metrics.Advance(font, run.size, cp, run.bold || boldStyle);
                // Kerning shifts the pen before the box is made. `prev` starts at 0 for each run,
                // so no kerning is applied across a run's edge, where run.x already sets the
                // position.
                if (prev != 0) x += metrics.Kerning(font, run.size, prev, cp);
                if (v < visible_.size())
                    glyphs.push_back({static_cast<int>(v++), Rect{x, line.top, w, line.height}, run.color});
                x += w;
                prev = cp;
            }
        }
    }
    return glyphs;
}

std::vector<Rect> RichLabel::GlyphBoxes(const RichTextNode& node) const {
    std::vector<Rect> boxes;
    for (const Glyph& g : LayoutGlyphs())
        if (g.visibleIndex >= node.begin && g.visibleIndex < node.end) boxes.push_back(g.box);
    return boxes;
}

std::optional<RichTextNode> RichLabel::NodeAt(Vec2 p) const {
    for (const Glyph& g : LayoutGlyphs()) {
        if (!g.box.Contains(p)) continue;
        // Plain text is whatever lies between the links around the glyph.
        int plainBegin = 0;
        int plainEnd = static_cast<int>(visible_.size());
        for (const RichTextNode& link : parsed_.links) {
            if (g.visibleIndex >= link.begin && g.visibleIndex < link.end) return link;
            // Narrows the stretch to the nearest link on either side: with links 2..5 and 8..10, a
            // glyph at 6 gives the plain text 5..8.
            if (link.end <= g.visibleIndex) plainBegin = std::max(plainBegin, link.end);
            if (link.begin > g.visibleIndex) plainEnd = std::min(plainEnd, link.begin);
        }
        return RichTextNode{TextOf(visible_, plainBegin, plainEnd), false, plainBegin, plainEnd};
    }
    return std::nullopt;
}

std::optional<RichTextNode> RichLabel::LinkAt(Vec2 p) const {
    std::optional<RichTextNode> node = NodeAt(p);
    if (node && !node->isLink) node.reset();
    return node;
}

Vec2 RichLabel::LayoutToScreen(Vec2 p) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return p;
    const Rect r = rt->rect();
    // Layout y runs down from the top edge while local y runs up. In a rect at (-50, -20) sized
    // 100 x 40, layout (10, 5) becomes local (-40, 15); ScreenToLayout undoes the same step.
    const Vec3 world = rt->TransformPoint({r.x + p.x, r.y + r.height - p.y, 0.0f});
    return {world.x, world.y};
}

Vec2 RichLabel::ScreenToLayout(Vec2 screen) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return screen;
    const Rect r = rt->rect();
    const Vec3 local = rt->InverseTransformPoint({screen.x, screen.y, 0.0f});
    return {local.x - r.x, r.y + r.height - local.y};
}

std::optional<RichTextNode> RichLabel::LinkAtScreen(Vec2 screen) const {
    // ScreenToLayout returns the point unchanged when there is no rect, so this test keeps raw
    // pixels out of the glyph search.
    if (rectTransform() == nullptr) return std::nullopt;
    return LinkAt(ScreenToLayout(screen));
}

void RichLabel::OnPointerClick(PointerEventData& data) {
    if (rectTransform() == nullptr) return;
    // The node is a copy, so a handler may call SetMarkup and replace parsed_ while the string it
    // was given stays alive.
    const std::optional<RichTextNode> node = NodeAt(ScreenToLayout(data.position));
    if (!node) return;
    if (node->isLink)
        onLinkClick.Invoke(node->text);
    else
        onTextClick.Invoke(node->text);
}

void RichLabel::RebuildUnderlines() {
    // Bars are discarded and built anew rather than moved, because a new width can change the
    // number of lines a span covers.
    for (const auto& bar : bars_)
        if (GameObject* go = bar.Get()) Object::Destroy(go);
    bars_.clear();
    RectTransform* rt = rectTransform();
    if (rt == nullptr || parsed_.underlines.empty()) return;
    builtFor_ = rt->Size();
    // One sixteenth of the laid-out font size, but at least 1: size 32 gives 2, size 12 gives 1
    // instead of 0.75.
    const float thickness = std::max(1.0f, static_cast<float>(Layout().fontSize) / 16.0f);
    for (const RichTextNode& span : parsed_.underlines) {
        // One bar per line the span covers: glyphs on one line share their top.
        std::vector<Glyph> glyphs;
        for (const Glyph& g : LayoutGlyphs())
            if (g.visibleIndex >= span.begin && g.visibleIndex < span.end) glyphs.push_back(g);
        for (std::size_t i = 0; i < glyphs.size();) {
            std::size_t j = i;
            float right = glyphs[i].box.x + glyphs[i].box.width;
            // Exact float comparison works here because the boxes of one line all copy the same
            // line.top.
            while (j + 1 < glyphs.size() && glyphs[j + 1].box.y == glyphs[i].box.y) {
                ++j;
                right = glyphs[j].box.x + glyphs[j].box.width;
            }
            const Rect& first = glyphs[i].box;
            GameObject* bar = GameObject::Create("underline", transform(), true);
            RectTransform* brt = bar->rectTransform();
            // Anchors and pivot sit at the top-left corner, so layout coordinates can be used
            // directly with y negated.
            brt->anchorMin = brt->anchorMax = {0.0f, 1.0f};
            brt->pivot = {0.0f, 1.0f};
            brt->sizeDelta = {right - first.x, thickness};
            // Just under the baseline, which sits at 0.9 of a line's height from its top in the metrics.
            const float y = first.y + first.height * 0.86f;
            brt->anchoredPosition = {first.x, -y};
            auto* image = bar->AddComponent<Image>();
            // One bar has one colour, that of its first glyph, even if the colour changes later on
            // the line.
            image->color = glyphs[i].color;
            // Keeps the bars from taking pointer hits meant for the label beneath them.
            image->raycastTarget = false;
            bars_.emplace_back(bar);
            i = j + 1;
        }
    }
}

void RichLabel::Awake() {
    // Empty markup is skipped so that a `text` set without markup is not wiped. The by-value
    // parameter copies the member before SetMarkup assigns to it.
    if (!markup.empty()) SetMarkup(markup);
}

void RichLabel::LateUpdate() {
    const RectTransform* rt = rectTransform();
    // Rebuilds only when the rect size differs from the one the bars were made for; labels without
    // underlines skip the work.
    if (rt != nullptr && !parsed_.underlines.empty() && !(rt->Size() == builtFor_)) RebuildUnderlines();
}

void RichLabel::Visit(FieldVisitor& v) {
    Text::Visit(v);
    v.Field("markup", markup);
    VisitList(v, "onLinkClick", onLinkClick.persistentCalls);
    VisitList(v, "onTextClick", onTextClick.persistentCalls);
}

}  // namespace engine
