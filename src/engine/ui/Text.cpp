#include "engine/ui/Text.h"

#include "engine/FieldVisitor.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/ui/FallbackFontMetrics.h"

namespace engine {

namespace {
std::unique_ptr<IFontMetrics>& Installed() {
    static std::unique_ptr<IFontMetrics> metrics;
    return metrics;
}
// Counts replacements of the metrics; keys start at -1, which this never equals at first.
int gMetricsGeneration = 0;
}  // namespace

// A layout and a preferred size, each with the inputs it was built from. Layout groups and fitters ask for
// the preferred size every frame, so checking the inputs must not allocate: fields are compared in place.
struct Text::CacheKey {
    bool valid = false;
    std::string text;
    TextSettings settings;
    int generation = -1;  // of the installed font metrics
};

struct Text::Cache {
    CacheKey layoutKey;
    TextLayoutResult layout;
    CacheKey preferredKey;
    Vec2 preferred{};
};

namespace {
Vec2 RectSize(const RectTransform* rt) {
    // A zero size means no limit for wrapping and truncation in TextLayout.
    return rt != nullptr ? rt->Size() : Vec2{};
}
}  // namespace

// A field that affects layout must appear both here and in Settings(), or changing it would leave
// a stale result in use.
bool Text::Matches(const CacheKey& key, bool withColor) const {
    const TextSettings& s = key.settings;
    return key.valid && key.generation == gMetricsGeneration && key.text == text && s.font == font &&
           s.fontSize == fontSize && s.fontStyle == fontStyle && s.lineSpacing == lineSpacing &&
           s.alignment == alignment && s.richText == supportRichText && s.horizontalOverflow == horizontalOverflow &&
           s.verticalOverflow == verticalOverflow && s.bestFit == resizeTextForBestFit &&
           s.minSize == resizeTextMinSize && s.maxSize == resizeTextMaxSize && (!withColor || s.color == color) &&
           s.extents == RectSize(rectTransform());
}

void Text::Remember(CacheKey& key) const {
    key.text = text;
    key.settings = Settings();
    key.generation = gMetricsGeneration;
    key.valid = true;
}

// Constructor and destructor are defined here because unique_ptr needs the complete Cache type,
// which only this file has.
Text::Text() : cache_(std::make_unique<Cache>()) {}
Text::~Text() = default;

void Text::SetFontMetrics(std::unique_ptr<IFontMetrics> metrics) {
    // Destroys the previous metrics, so a reference obtained from fontMetrics() must not be kept
    // across this call.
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
    s.extents = RectSize(rectTransform());
    return s;
}

const TextLayoutResult& Text::Layout() const {
    Cache& c = *cache_;
    if (!Matches(c.layoutKey, true)) {
        // Must come before the build, which reads its settings from the refreshed key.
        Remember(c.layoutKey);
        c.layout = TextLayout::Build(text, c.layoutKey.settings, fontMetrics());
    }
    // The reference points into the cache, so a later rebuild overwrites what it shows.
    return c.layout;
}

float Text::preferredWidth() const {
    return PreferredSize().x;
}
float Text::preferredHeight() const {
    return PreferredSize().y;
}
Vec2 Text::PreferredSize() const {
    Cache& c = *cache_;
    // Colour does not change a size, and fades change it every frame.
    if (!Matches(c.preferredKey, false)) {
        Remember(c.preferredKey);
        c.preferred = TextLayout::PreferredSize(text, c.preferredKey.settings, fontMetrics());
    }
    return c.preferred;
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

// The fallback metrics again; the generation still moves on, so no label keeps a layout measured with the old.
REGISTER_PROCESS_STATE("Text", engine::ResetStage::Services, [] { engine::Text::SetFontMetrics(nullptr); });
