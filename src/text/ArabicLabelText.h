#pragma once
// Arabic for a wrapping label. The line fixer turns text into shaped display order, which a label can no longer
// wrap correctly (a paragraph's first words would land on its last line), so the raw text is broken into lines
// at the label's width and size first (a best-fit label's fitted size), and each line is fixed on its own.
// Every localized label goes through it (LocalizationText), and panels that set texts by key call Apply.

#include "engine/ui/UiTypes.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

class ArabicLabelText {
public:
    [[nodiscard]] static std::string RawArabic(std::string_view key);  // the table's Arabic text, "" without one
    [[nodiscard]] static std::string Wrapped(const std::string& raw, const engine::Text& label);
    // Sets the label to the key's text: wrapped and fixed in Arabic, the localized value otherwise.
    static void Apply(engine::Text& label, std::string_view key);
    // A right-to-left page reads from the right: the left alignments become right ones, the others stay.
    [[nodiscard]] static engine::TextAnchor MirroredAlignment(engine::TextAnchor a);
};
