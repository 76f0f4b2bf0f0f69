/*
 * Shapes a text line by line, so reordering never moves words across a line break, then swaps all
 * angle brackets.
 */
#include "text/ArabicLineFixer.h"

#include "engine/text/ArabicShaper.h"

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // replaced again.
    for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

}  // namespace

std::string ArabicLineFixer::ChangeALBText2(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = text.find('\n', start);
        const std::string_view line =
            text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        out += engine::ArabicShaper::ShapeLine(line, false, false);
        if (lf == std::string_view::npos) break;
        out += '\n';
        start = lf + 1;
    }
    // The placeholder keeps the two directions apart: ">b<" becomes ">b@#@", then "<b@#@", then
    // "<b>". Without it the second pass would merge both kinds of bracket.
    ReplaceAll(out, "<", "@#@");
    ReplaceAll(out, ">", "<");
    ReplaceAll(out, "@#@", ">");
    return out;
}
