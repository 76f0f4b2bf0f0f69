/*
 * Turns text into positioned lines of glyph runs. Runs splits the text by style, Measure gives
 * each character a width, BreakLines cuts the sequence into lines, and LayoutAt stacks them and
 * groups characters into runs. Build does this once at a fixed size or repeatedly in a search for
 * the best fit, and aligns only the final result. PreferredSize uses the same steps without
 * alignment.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FallbackFontMetrics.h"
#include "engine/ui/IFontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/internal/Utf8.h"

namespace engine {

namespace {

// Tolerance for summed float widths, so text that exactly fills its rect is not wrapped or
// rejected through rounding.
constexpr float kEpsilon = 0.01f;

// One measured character; run indexes the styled runs, and width includes kerning with the
// character before it.
struct Item {
    char32_t cp = 0;
    int run = 0;
    float width = 0.0f;
};

using Line = std::vector<Item>;

bool IsBold(const StyledRun& run, const TextSettings& s) {
    return run.bold || s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
}
// A size set in the markup wins over the base size, so best fit does not shrink such runs.
int RunSize(const StyledRun& run, int size) {
    return run.size > 0 ? run.size : size;
}

std::vector<Item> Measure(const std::vector<StyledRun>& runs, const TextSettings& s, int size, const IFontMetrics& m) {
    std::vector<Item> items;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        const int px = RunSize(runs[r], size);
        const bool bold = IsBold(runs[r], s);
        for (std::size_t i = 0; i < text.size();) {
            // Advances i past the bytes it decodes; the loop has no increment of its own.
            const char32_t cp = internal::NextCodepoint(text, i);
            float w = m.Advance(s.font, px, cp, bold);
            // Kerning applies only within a run, since neighbours in different runs may differ in
            // size or weight.
            if (!items.empty() && items.back().run == static_cast<int>(r))
                w += m.Kerning(s.font, px, items.back().cp, cp);
            items.push_back({cp, static_cast<int>(r), w});
        }
    }
    return items;
}

float Width(const Line& line, std::size_t from = 0) {
    float w = 0.0f;
    for (std::size_t i = from; i < line.size(); ++i) w += line[i].width;
    return w;
}

// Greedy breaking. With widths of 10 and a limit of 45, "ab cd" overflows at d: the line is cut
// back to "ab", the space is dropped, and c moves to the next line, where d joins it.
std::vector<Line> BreakLines(const std::vector<Item>& items, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    Line line;
    float width = 0.0f;
    std::size_t breakEnd = 0;  // the line ends here when broken at the last opportunity
    std::size_t breakAt = 0;   // the next line starts here; 0 = no opportunity yet
    for (const Item& it : items) {
        if (it.cp == U'\n') {
            lines.push_back(std::move(line));
            // A moved-from vector has no guaranteed content, so it is cleared before reuse.
            line.clear();
            width = 0.0f;
            breakAt = 0;
            continue;
        }
        const bool wide = FallbackFontMetrics::IsWide(it.cp);
        // Wide characters allow a break on either side without a space; this is the one before,
        // and the one after is set once the character is added.
        if (wide && !line.empty()) breakEnd = breakAt = line.size();
        // Spaces may hang over the edge instead of starting a line. The empty check lets a
        // character wider than the limit have a line to itself.
        if (wrap && maxWidth > 0.0f && !line.empty() && it.cp != U' ' && width + it.width > maxWidth + kEpsilon) {
            Line rest;
            // Without an opportunity the rest stays empty, and the word is split right before this
            // character.
            if (breakAt > 0) {
                rest.assign(line.begin() + static_cast<std::ptrdiff_t>(breakAt), line.end());
                line.resize(breakEnd);
            }
            lines.push_back(std::move(line));
            line = std::move(rest);
            width = Width(line);
            breakAt = 0;
        }
        if (it.cp == U' ' && wrap) {
            breakEnd = line.size();
            // One past the space, so a break here leaves the space out of both lines.
            breakAt = line.size() + 1;
        }
        line.push_back(it);
        width += it.width;
        if (wide) breakEnd = breakAt = line.size();
    }
    // Runs even when nothing is left, so empty text or a trailing newline still yields a line with
    // height.
    lines.push_back(std::move(line));
    return lines;
}

TextLayoutResult LayoutAt(const std::vector<StyledRun>& runs, const TextSettings& s, int size, const IFontMetrics& m,
                          bool wrapOverride) {
    TextLayoutResult out;
    out.fontSize = size;
    const bool wrap = wrapOverride && s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const std::vector<Line> lines = BreakLines(Measure(runs, s, size, m), wrap, s.extents.x);
    float top = 0.0f;
    for (const Line& line : lines) {
        TextLine tl;
        // Starts at the base size, so smaller runs do not lower a line, while larger ones raise
        // it.
        int lineSize = size;
        for (const Item& it : line)
            lineSize = std::max(lineSize, RunSize(runs[static_cast<std::size_t>(it.run)], size));
        tl.height = m.LineHeight(s.font, lineSize) * s.lineSpacing;
        tl.top = top;
        tl.baseline = top + m.Ascent(s.font, lineSize);
        // Tests the plain line height, so extra spacing below the last line cannot push it out.
        // With height 16, spacing 1 and a rect 40 high, lines at 0 and 16 stay and the one at 32
        // is dropped.
        if (s.verticalOverflow == VerticalWrapMode::Truncate && s.extents.y > 0.0f &&
            top + m.LineHeight(s.font, lineSize) > s.extents.y + kEpsilon) {
            out.truncated = true;
            break;
        }
        for (const Item& it : line) {
            const StyledRun& run = runs[static_cast<std::size_t>(it.run)];
            if (tl.runs.empty() || tl.runs.back().size != RunSize(run, size) || tl.runs.back().bold != IsBold(run, s) ||
                tl.runs.back().color != run.color.value_or(s.color) || tl.runs.back().italic != run.italic) {
                GlyphRun g;
                g.color = run.color.value_or(s.color);
                g.bold = IsBold(run, s);
                g.italic = run.italic || s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
                g.size = RunSize(run, size);
                // Relative to the line's left edge until Align shifts it.
                g.x = tl.width;
                tl.runs.push_back(std::move(g));
            }
            internal::AppendUtf8(tl.runs.back().text, it.cp);
            tl.runs.back().width += it.width;
            tl.width += it.width;
        }
        top += tl.height;
        out.lines.push_back(std::move(tl));
    }
    for (const TextLine& l : out.lines) out.size.x = std::max(out.size.x, l.width);
    out.size.y = top;
    return out;
}

// An extent of zero or less sets no limit on that axis.
bool Fits(const TextLayoutResult& r, const TextSettings& s) {
    if (r.truncated) return false;
    if (s.extents.y > 0.0f && r.size.y > s.extents.y + kEpsilon) return false;
    return s.extents.x <= 0.0f || r.size.x <= s.extents.x + kEpsilon;
}

void Align(TextLayoutResult& r, const TextSettings& s) {
    const float fx = AnchorX(s.alignment);
    const float dy = (s.extents.y - r.size.y) * AnchorY(s.alignment);
    for (TextLine& l : r.lines) {
        const float dx = (s.extents.x - l.width) * fx;
        for (GlyphRun& g : l.runs) g.x += dx;
        l.top += dy;
        l.baseline += dy;
    }
}

std::vector<StyledRun> Runs(std::string_view text, const TextSettings& s) {
    // Without rich text, markup characters remain in the text and are laid out as written.
    if (s.richText) return RichText::Parse(text);
    StyledRun plain;
    plain.text = std::string{text};
    return {plain};
}

}  // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& settings, const IFontMetrics& metrics) {
    const std::vector<StyledRun> runs = Runs(text, settings);
    TextLayoutResult result;
    if (!settings.bestFit) {
        result = LayoutAt(runs, settings, std::max(settings.fontSize, 0), metrics, true);
    } else {
        // Largest size in [min, max] that fits; fitting only gets easier as the size shrinks.
        int lo = std::max(1, std::min(settings.minSize, settings.maxSize));
        int hi = std::max(lo, settings.maxSize);
        TextSettings probe = settings;
        probe.verticalOverflow = VerticalWrapMode::Overflow;  // measure everything, then judge
        while (lo < hi) {
            // Rounds up so that lo = mid always makes progress; with 10 and 11, rounding down
            // would try 10 forever.
            const int mid = (lo + hi + 1) / 2;
            if (Fits(LayoutAt(runs, probe, mid, metrics, true), settings))
                lo = mid;
            else
                hi = mid - 1;
        }
        // If even the smallest size does not fit, it is used anyway, now with the caller's own
        // overflow mode, which may truncate.
        result = LayoutAt(runs, settings, lo, metrics, true);
    }
    Align(result, settings);
    return result;
}

Vec2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings, const IFontMetrics& metrics) {
    const std::vector<StyledRun> runs = Runs(text, settings);
    TextSettings open = settings;
    open.verticalOverflow = VerticalWrapMode::Overflow;
    // The width is measured without wrapping, so only newlines end a line; the height then wraps
    // at the current rect width. Both use fontSize, even when best fit is on.
    const float width = LayoutAt(runs, open, settings.fontSize, metrics, false).size.x;
    const float height = LayoutAt(runs, open, settings.fontSize, metrics, true).size.y;
    return {width, height};
}

}  // namespace engine
