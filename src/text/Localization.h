#pragma once
// The player's language: chosen at start-up, its font, and text keys turned into display strings from the
// language table of the panel configuration.
//   Init          "Language" preference, else the device language (--lang wins for a run); logs "curLanguage: "
//   GetValue      "" for an empty key; the key itself when no row has it or the language's text is empty;
//                 Arabic text goes through ArabicLineFixer
//   SetLanguage   stores "Language" and refreshes live labels; the font stays the start-up one
//   ColumnFor / FontFor   the code tables (unknown codes read English with "Font/Arial Black")
//   IsKnownLanguage / KnownLanguages   whether a code has a column; the codes as "en, pt, ..." for messages

#include "engine/ProcessState.h"

#include <string>
#include <string_view>

struct language;

class Localization {
public:
    static void Init();
    [[nodiscard]] static std::string GetValue(std::string_view key);
    static void SetLanguage(std::string code);

    [[nodiscard]] static const std::string& ColumnText(const language& row, std::string_view code);
    [[nodiscard]] static std::string_view ColumnFor(std::string_view code);  // column name, for dumps
    [[nodiscard]] static std::string_view FontFor(std::string_view code);
    [[nodiscard]] static bool IsKnownLanguage(std::string_view code);
    [[nodiscard]] static std::string KnownLanguages();

    static inline std::string curLanguage = "en";
    static inline std::string curFont;  // "" before Init
    static inline bool isOpen = true;
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kLocalizationRegistered =
    engine::ProcessState::Register("Localization", engine::ResetStage::Settings, [] {
        Localization::curLanguage = "en";
        Localization::curFont.clear();
        Localization::isOpen = true;
    });
