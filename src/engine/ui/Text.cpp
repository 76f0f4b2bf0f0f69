#include "engine/ui/Text.h"

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/ui/FallbackFontMetrics.h"

namespace engine {

namespace {
std::unique_ptr<IFontMetrics>& Installed() {
    static std::unique_ptr<IFontMetrics> metrics;
    return metrics;
}
int gMetricsGeneration = 0;
}  // namespace

struct Text::Cache {
    bool valid = false;
    std::string text;
    TextSettings settings;
    int generation = -1;
    TextLayoutResult layout;
};

Text::Text() : cache_(std::make_unique<Cache>()) {}
Text::~Text() = default;

void Text::SetFontMetrics(std::unique_ptr<IFontMetrics> metrics) {
    Installed() = std::move(metrics);
    ++gMetricsGeneration;
}

const IFontMetrics& Text::fontMetrics() {
    static const FallbackFontMetrics fallback;
    const auto& m = Installed();
    return m != nullptr ? *m : static_cast<const IFontMetrics&>(fallback);
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.richText = supportRichText;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.color = color;
    if (const RectTransform* rt = rectTransform()) s.extents = rt->Size();
    return s;
}

const TextLayoutResult& Text::Layout() const {
    const TextSettings s = Settings();
    Cache& c = *cache_;
    if (!c.valid || c.text != text || !(c.settings == s) || c.generation != gMetricsGeneration) {
        c.layout = TextLayout::Build(text, s, fontMetrics());
        c.text = text;
        c.settings = s;
        c.generation = gMetricsGeneration;
        c.valid = true;
    }
    return c.layout;
}

float Text::preferredWidth() const {
    return PreferredSize().x;
}
float Text::preferredHeight() const {
    return PreferredSize().y;
}
Vec2 Text::PreferredSize() const {
    return TextLayout::PreferredSize(text, Settings(), fontMetrics());
}

void Text::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    VisitEnum(v, "fontStyle", fontStyle);
    v.Field("lineSpacing", lineSpacing);
    v.Field("supportRichText", supportRichText);
    VisitEnum(v, "alignment", alignment);
    VisitEnum(v, "horizontalOverflow", horizontalOverflow);
    VisitEnum(v, "verticalOverflow", verticalOverflow);
    v.Field("resizeTextForBestFit", resizeTextForBestFit);
    v.Field("resizeTextMinSize", resizeTextMinSize);
    v.Field("resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace engine
