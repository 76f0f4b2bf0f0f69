/*
 * Finds the device's language code. A non-empty override wins, then the first environment variable
 * from which MapLocale gets a language, and finally "en".
 */
#include "engine/SystemLanguage.h"

#include "engine/ProcessState.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {
std::string& OverrideCode() {
    static std::string code;
    return code;
}
}  // namespace

std::string SystemLanguage::MapLocale(std::string_view locale) {
    // "pt_BR.UTF-8@euro" → "pt"; LANGUAGE may list several ("fr:en"): the first counts.
    locale = locale.substr(0, locale.find(':'));
    // Without a separator this is npos and the whole text is kept, so "fr" stays "fr".
    const std::size_t end = locale.find_first_of("_.@-");
    std::string lang(locale.substr(0, end));
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
    // An empty result sends DeviceLanguageCode on to the next variable: LC_ALL=C with LANG=de_DE
    // gives "de" if the others are unset.
    if (lang.empty() || lang == "c" || lang == "posix") return {};
    if (lang == "id") return "in";  // the language table's code for Indonesian
    if (lang == "tl" || lang == "fil") return "fil";
    return lang;
}

std::string SystemLanguage::DeviceLanguageCode() {
    if (!OverrideCode().empty()) return OverrideCode();
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value == nullptr || *value == '\0') continue;
        const std::string code = MapLocale(value);
        if (!code.empty()) return code;
    }
    return "en";
}

void SystemLanguage::SetOverride(std::string code) {
    OverrideCode() = std::move(code);
}

// Refers to the stored string itself, so a later SetOverride changes what the caller sees; copy it
// to keep the old value.
const std::string& SystemLanguage::Override() {
    return OverrideCode();
}

}  // namespace engine

REGISTER_PROCESS_STATE("SystemLanguage", engine::ResetStage::Settings, [] { engine::SystemLanguage::SetOverride(""); });
