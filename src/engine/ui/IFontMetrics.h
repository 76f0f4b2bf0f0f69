#pragma once
// Glyph measurements text layout needs, per font name and pixel size. The platform implements it with its
// font backend; headless runs and tests use FallbackFontMetrics (deterministic widths).
// All results are in canvas units at the given size; `bold` asks for the bold face's advance.

#include <string_view>

namespace engine {

class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    [[nodiscard]] virtual float Advance(std::string_view font, int size, char32_t codepoint, bool bold) const = 0;
    [[nodiscard]] virtual float LineHeight(std::string_view font, int size) const = 0;  // baseline to baseline
    [[nodiscard]] virtual float Ascent(std::string_view font, int size) const = 0;      // top to baseline
    [[nodiscard]] virtual float Kerning(std::string_view font, int size, char32_t left, char32_t right) const {
        (void)font, (void)size, (void)left, (void)right;
        return 0.0f;
    }
};

}  // namespace engine
