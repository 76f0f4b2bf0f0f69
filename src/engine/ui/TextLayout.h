#pragma once
// Line breaking, best-fit size search and alignment of a label, measured with an IFontMetrics.
// Coordinates are canvas units from the rect's top-left corner, x to the right and y downwards.
//   TextSettings      what the label asks for (from Text)
//   Build             lines of positioned runs; the font size actually used (best fit); whether lines were cut
//   PreferredSize     width of the longest unwrapped line and the height of all lines at the base size
// Breaking: at '\n'; with wrap on, at spaces, else anywhere inside a word longer than the line, and between
// any two wide (CJK) characters. Spaces at a wrap point are dropped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class IFontMetrics;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::string font = "Arial";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Color color = Color::White();
    Vec2 extents{};  // rect size, canvas units
    bool operator==(const TextSettings&) const = default;
};

struct GlyphRun {
    std::string text;  // UTF-8
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    int size = 0;    // pixel size used for this run
    float x = 0.0f;  // left edge from the rect's left
    float width = 0.0f;
};

struct TextLine {
    std::vector<GlyphRun> runs;
    float width = 0.0f;     // sum of run widths
    float top = 0.0f;       // line top from the rect's top
    float baseline = 0.0f;  // baseline from the rect's top
    float height = 0.0f;    // line height × lineSpacing
};

struct TextLayoutResult {
    int fontSize = 0;  // the size used (best fit may shrink it)
    std::vector<TextLine> lines;
    Vec2 size{};             // width of the widest line, height of all lines
    bool truncated = false;  // lines dropped by vertical truncation
};

class TextLayout {
public:
    [[nodiscard]] static TextLayoutResult Build(std::string_view text, const TextSettings& settings,
                                                const IFontMetrics& metrics);
    [[nodiscard]] static Vec2 PreferredSize(std::string_view text, const TextSettings& settings,
                                            const IFontMetrics& metrics);
};

}  // namespace engine
