#pragma once
// Facts about the device the game runs on.
//   productName               the application's product name
//   deviceUniqueIdentifier    stable per install: a random UUID made once and kept in the data directory
//   RegionCode                two-letter region of the current locale ("US"), "ZZ" when it names none
// The *From* helpers hold the rules and take their inputs explicitly (tests).

#include "engine/ProcessState.h"

#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
public:
    inline static std::string productName = "Tintmaze";  // = "Tintmaze"

    // Kept in Application::persistentDataPath + "/device_id"; without a data directory the id lasts one run.
    [[nodiscard]] static std::string deviceUniqueIdentifier();
    [[nodiscard]] static std::string RegionCode();  // from LC_ALL, LC_MESSAGES or LANG, in that order

    // rules
    [[nodiscard]] static std::string DeviceIdFromDirectory(const std::string& dataDir);  // reads or makes the file
    [[nodiscard]] static std::string RegionFromLocale(std::string_view locale);          // "pt_BR.UTF-8" -> "BR"
    [[nodiscard]] static std::string NewUuid();                                          // random, version 4
    [[nodiscard]] static bool IsUuid(std::string_view text);                             // 8-4-4-4-12 hex digits

    static void Reset();  // productName back, the cached id forgotten (tests)
};

// Registered in the header: code writes productName directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kSystemInfoRegistered =
    ProcessState::Register("SystemInfo", ResetStage::Settings, &SystemInfo::Reset);

}  // namespace engine
