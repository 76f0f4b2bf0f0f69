#pragma once
// The desktop's answer to "which language does this device use": the user's locale (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, first set wins) mapped to the codes the game's language table knows. A code the game
// does not know passes through unchanged, so it falls back to English where the table says so.
//   DeviceLanguageCode   e.g. "de_DE.UTF-8" → "de", "id" → "in", "tl"/"fil" → "fil", "pt_BR" → "pt"
//   MapLocale            the mapping alone (tests)
//   SetOverride          --lang: wins over everything for this run, stored nowhere

#include <string>
#include <string_view>

namespace engine {

class SystemLanguage {
public:
    [[nodiscard]] static std::string DeviceLanguageCode();
    [[nodiscard]] static std::string MapLocale(std::string_view locale);  // "" for "C"/"POSIX"/empty
    static void SetOverride(std::string code);                            // "" clears it
    [[nodiscard]] static const std::string& Override();
};

}  // namespace engine
