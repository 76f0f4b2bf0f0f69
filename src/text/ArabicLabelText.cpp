#include "text/ArabicLabelText.h"

#include "core/MyUIJson.h"
#include "core/UIConfigData.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "text/ArabicLineFixer.h"
#include "text/Localization.h"

std::string ArabicLabelText::RawArabic(std::string_view key) {
    const ::language* row = MyUIJson::config.language.Find(std::string(key));
    return row != nullptr ? Localization::ColumnText(*row, "ar") : std::string();
}

std::string ArabicLabelText::Wrapped(const std::string& raw, const engine::Text& label) {
    engine::TextSettings settings = label.Settings();
    // A best-fit label breaks at the size it will shrink to, so the fixed lines come out as it would lay them out.
    if (settings.bestFit) settings.fontSize = engine::TextLayout::Build(raw, settings, engine::Text::fontMetrics()).fontSize;
    settings.bestFit = false;
    settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
    const engine::TextLayoutResult layout = engine::TextLayout::Build(raw, settings, engine::Text::fontMetrics());
    std::string lines;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (i > 0) lines += '\n';
        for (const engine::GlyphRun& run : layout.lines[i].runs) lines += run.text;
    }
    return ArabicLineFixer::ChangeALBText2(lines);
}

void ArabicLabelText::Apply(engine::Text& label, std::string_view key) {
    const std::string raw = Localization::curLanguage == "ar" ? RawArabic(key) : std::string();
    // Breaking into lines keeps the characters but not the markup, so a text with tags keeps the plain fix.
    const bool plain = raw.empty() || (label.supportRichText && raw.find('<') != std::string::npos);
    label.text = plain ? Localization::GetValue(key) : Wrapped(raw, label);
}

engine::TextAnchor ArabicLabelText::MirroredAlignment(engine::TextAnchor a) {
    switch (a) {
        case engine::TextAnchor::MiddleLeft:
            return engine::TextAnchor::MiddleRight;
        case engine::TextAnchor::UpperLeft:
            return engine::TextAnchor::UpperRight;
        case engine::TextAnchor::LowerLeft:
            return engine::TextAnchor::LowerRight;
        default:
            return a;
    }
}
