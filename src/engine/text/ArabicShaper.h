#pragma once
// Arabic letter shaping for plain labels: contextual presentation forms, lam-alef ligatures and visual
// (right-to-left) order, so a label that draws left to right shows the line correctly. Runs of Latin letters
// and digits inside the line keep their reading order.
//   ShapeLine   one line (no line feeds); tashkeel = keep diacritics, hinduDigits = use Arabic-Indic digits

#include <string>
#include <string_view>

namespace engine {

class ArabicShaper {
public:
    [[nodiscard]] static std::string ShapeLine(std::string_view utf8Line, bool showTashkeel, bool useHinduDigits);
};

}  // namespace engine
