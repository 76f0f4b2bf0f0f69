#pragma once
// A label. Keeps its settings and lays itself out on demand (cached until a setting, the text or the rect
// size changes). Measures with the installed font metrics (the platform's; FallbackFontMetrics headless).
//   Layout()              lines and runs for the renderer (see TextLayout)
//   preferredWidth/Height natural size for layout and content size fitters
//   SetFontMetrics        installs the metrics every label uses; nullptr restores the fallback

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class IFontMetrics;

class Text : public Graphic {
public:
    std::string text;            // = ""; UTF-8, may hold rich-text markup
    std::string font = "Arial";  // = "Arial"; font name from Fonts/fonts.json
    int fontSize = 14;           // = 14
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;     // = 1
    bool supportRichText = true;  // = true
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;  // = false
    int resizeTextMinSize = 10;         // = 10
    int resizeTextMaxSize = 40;         // = 40

    // layout
    [[nodiscard]] const TextLayoutResult& Layout() const;
    [[nodiscard]] TextSettings Settings() const;  // the fields plus the rect size
    [[nodiscard]] float preferredWidth() const;
    [[nodiscard]] float preferredHeight() const;
    [[nodiscard]] Vec2 PreferredSize() const override;

    // metrics
    static void SetFontMetrics(std::unique_ptr<IFontMetrics> metrics);
    [[nodiscard]] static const IFontMetrics& fontMetrics();

    Text();
    ~Text() override;
    std::string_view TypeName() const override { return "Text"; }
    void Visit(FieldVisitor& v) override;

private:
    struct Cache;
    struct CacheKey;
    [[nodiscard]] bool Matches(const CacheKey& key, bool withColor) const;  // fields, rect size, metrics unchanged
    void Remember(CacheKey& key) const;                                     // records them as they are now
    std::unique_ptr<Cache> cache_;  // last layout and preferred size, and the inputs each was built from
};

}  // namespace engine
