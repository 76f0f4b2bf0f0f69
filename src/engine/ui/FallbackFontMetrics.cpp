/*
 * Scales the requested size by fixed factors and ignores the font name, so two fonts of the same
 * size measure alike.
 */
#include "engine/ui/FallbackFontMetrics.h"

namespace engine {

bool FallbackFontMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0x303E) ||  // CJK radicals, punctuation
           (c >= 0x3041 && c <= 0x33FF) ||  // kana, CJK symbols
           (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified
           (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility
           (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x2FFFD);
}

float FallbackFontMetrics::Advance(std::string_view, int size, char32_t codepoint, bool bold) const {
    const auto s = static_cast<float>(size);
    // A line break takes no width. Without this test it would fall through to the Latin advance.
    if (codepoint == U'\n') return 0.0f;
    if (IsWide(codepoint)) return s;
    // At size 20 a plain letter advances 11 and a bold one 12, while a wide character advances 20
    // in either face.
    return (bold ? 0.6f : 0.55f) * s;
}

float FallbackFontMetrics::LineHeight(std::string_view, int size) const {
    return 1.2f * static_cast<float>(size);
}

float FallbackFontMetrics::Ascent(std::string_view, int size) const {
    return 0.9f * static_cast<float>(size);
}

}  // namespace engine
