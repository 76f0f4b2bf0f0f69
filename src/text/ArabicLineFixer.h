#pragma once
// Prepares Arabic text for plain labels: each line shaped and put in display order, then the rich-text
// angle brackets that the reordering turned around swapped back.

#include <string>
#include <string_view>

class ArabicLineFixer {
public:
    // Lines split at line feeds only and joined with "\n" on every platform (labels break on "\n");
    // diacritics dropped, Western digits kept. A "@#@" already in the text also becomes ">".
    [[nodiscard]] static std::string ChangeALBText2(std::string_view ArabicText);
};
