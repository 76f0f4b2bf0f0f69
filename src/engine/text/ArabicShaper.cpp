/*
 * Turns one UTF-8 line into code points, filters and maps them, then runs the FriBidi passes and
 * encodes the result as UTF-8 again. The passes build on each other: types, brackets, embedding
 * levels, joining, shaping, reordering. Their arrays run parallel to the characters, so characters
 * are removed only before those arrays are sized or after their last use.
 */
#include "engine/text/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

namespace engine {
namespace {

bool IsTashkeel(FriBidiChar c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

}  // namespace

std::string ArabicShaper::ShapeLine(std::string_view line, bool showTashkeel, bool useHinduDigits) {
    if (line.empty()) return {};
    // UTF-8 never gives more code points than bytes, so the byte count is a sufficient bound.
    std::vector<FriBidiChar> chars(line.size() + 1);
    FriBidiStrIndex len = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                     static_cast<FriBidiStrIndex>(line.size()), chars.data());
    chars.resize(static_cast<std::size_t>(len));
    if (!showTashkeel) std::erase_if(chars, IsTashkeel);
    // Done before the types are read, because ASCII and Arabic-Indic digits have different bidi
    // classes. '7' becomes 0x0667.
    if (useHinduDigits)
        for (FriBidiChar& c : chars)
            if (c >= '0' && c <= '9') c = 0x0660 + (c - '0');
    len = static_cast<FriBidiStrIndex>(chars.size());
    // A line of diacritics alone can become empty here.
    if (len == 0) return {};

    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size());
    std::vector<FriBidiArabicProp> props(chars.size());
    fribidi_get_bidi_types(chars.data(), len, types.data());
    fribidi_get_bracket_types(chars.data(), len, types.data(), brackets.data());
    FriBidiParType dir = FRIBIDI_PAR_RTL;
    // On failure the caller gets the input back, with its diacritics and digits unchanged.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &dir, levels.data()) == 0)
        return std::string(line);
    fribidi_get_joining_types(chars.data(), len, props.data());
    fribidi_join_arabic(types.data(), len, levels.data(), props.data());
    // Shaping needs logical neighbours, so it must come before reordering.
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, props.data(), chars.data());
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, dir, levels.data(), chars.data(), nullptr) ==
        0)
        return std::string(line);
    // Ligatures leave zero-width placeholders behind; drop them.
    std::erase_if(chars, [](FriBidiChar c) { return c == 0xFEFF || c == 0x200D || c == 0x200C; });

    // Four bytes per code point is the UTF-8 maximum; the extra byte holds the terminator.
    std::string out(chars.size() * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, chars.data(),
                                                             static_cast<FriBidiStrIndex>(chars.size()), out.data());
    out.resize(static_cast<std::size_t>(bytes));
    return out;
}

}  // namespace engine
