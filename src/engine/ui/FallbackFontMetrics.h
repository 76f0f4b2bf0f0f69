#pragma once
// Deterministic font metrics for headless runs and tests: every Latin glyph is 0.55 × size wide (bold
// 0.6 ×), wide scripts (CJK, Hangul, full-width forms) 1 × size, line height 1.2 × size, ascent 0.9 × size.

#include "engine/ui/IFontMetrics.h"

namespace engine {

class FallbackFontMetrics final : public IFontMetrics {
public:
    [[nodiscard]] float Advance(std::string_view font, int size, char32_t codepoint, bool bold) const override;
    [[nodiscard]] float LineHeight(std::string_view font, int size) const override;
    [[nodiscard]] float Ascent(std::string_view font, int size) const override;
    [[nodiscard]] static bool IsWide(char32_t codepoint);  // CJK, kana, Hangul, full-width forms
};

}  // namespace engine
