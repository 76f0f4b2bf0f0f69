/*
 * Chooses the language and font at start-up and turns text keys into the text of the current
 * language. One table ties each language code to its column name, its field in a row and its font
 * group, and the lookups search it. Init has to run after the preferences are ready, since it may
 * read the saved code.
 */
#include "text/Localization.h"

#include "core/MyUIJson.h"
#include "core/UIConfigData.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemLanguage.h"
#include "sdk/Sdk.h"
#include "text/ArabicLineFixer.h"
#include "text/LocalizationEvent.h"

namespace {

struct Column {
    const char* code;
    const char* name;
    // A pointer to member: it names the field to read, and ColumnText applies it to whichever row
    // it is given.
    std::string language::*field;
    bool normalFont;  // "Font/Normal" draws this script; the display face does not
};

constexpr Column kColumns[] = {
    {"en", "English", &language::English, false},     {"pt", "Portuguese", &language::Portuguese, false},
    {"ms", "Malaysian", &language::Malaysian, false}, {"in", "Indonesia", &language::Indonesia, false},
    {"th", "Thailand", &language::Thailand, true},    {"vi", "Vietnam", &language::Vietnam, true},
    {"es", "Spanish", &language::Spanish, false},     {"ru", "Russian", &language::Russian, true},
    {"fr", "French", &language::French, false},       {"de", "German", &language::German, false},
    {"ja", "Japanese", &language::Japanese, true},    {"ko", "Korean", &language::Korean, true},
    {"tr", "Turkish", &language::Turkish, false},     {"ar", "Arabic", &language::Arabic, true},
    {"fil", "Filipino", &language::Filipino, false},
};

const Column& ColumnOf(std::string_view code) {
    for (const Column& c : kColumns)
        if (code == c.code) return c;
    // Relies on English staying the first entry of the table.
    return kColumns[0];  // every other code reads English
}

}  // namespace

void Localization::Init() {
    const std::string& forced = engine::SystemLanguage::Override();
    // A forced language wins over the saved one, which wins over the device's. The choice is not
    // saved here, so a forced run leaves the player's setting alone.
    if (!forced.empty()) {
        curLanguage = forced;
    } else if (engine::PlayerPrefs::HasKey("Language")) {
        curLanguage = engine::PlayerPrefs::GetString("Language");
    } else {
        curLanguage = sdk::Sdk::GetSysLanguageCode();
    }
    engine::Debug::Log("curLanguage: " + curLanguage);
    curFont = std::string(FontFor(curLanguage));
}

std::string_view Localization::FontFor(std::string_view code) {
    for (const Column& c : kColumns)
        if (code == c.code) return c.normalFont ? "Font/Normal" : "Font/Arial Black";
    return "Font/Arial Black";
}

std::string_view Localization::ColumnFor(std::string_view code) {
    return ColumnOf(code).name;
}

const std::string& Localization::ColumnText(const language& row, std::string_view code) {
    // Refers into the row, so the result is valid only as long as the row is.
    return row.*(ColumnOf(code).field);
}

std::string Localization::GetValue(std::string_view key) {
    if (key.empty()) return {};
    const language* row = MyUIJson::config.language.Find(std::string(key));
    // Panels pass plain texts through here too, so a text without a row shows as it is.
    if (row == nullptr) return std::string(key);
    const std::string& text = ColumnText(*row, curLanguage);
    // An untranslated cell shows the key, not the English text; only an unknown language code
    // falls back to English.
    if (text.empty()) return std::string(key);
    if (curLanguage == "ar") return ArabicLineFixer::ChangeALBText2(text);
    return text;
}

void Localization::SetLanguage(std::string code) {
    curLanguage = std::move(code);
    // Language and preference are both set before the broadcast, so a listener that calls GetValue
    // already gets the new language.
    engine::PlayerPrefs::SetString("Language", curLanguage);
    LocalizationEvent::BroadCast(LocalizationEventType::ChangeLanguage);
}
