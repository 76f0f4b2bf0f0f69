#pragma once
// Holder of the panel configuration read from "myUISJson.json" at start-up. A missing or broken file leaves the
// defaults (empty tables) and isLoaded false, which keeps the reward economy off for the run.

#include "core/UIConfigData.h"
#include "engine/ProcessState.h"

#include <string>
#include <string_view>

class MyUIJson {
public:
    static void Init();  // reads "myUISJson.json" into config; called once at start-up

    // file reading
    [[nodiscard]] static std::string ReadFromStreamAssets(const std::string& path);  // "" when unreadable (logged)
    [[nodiscard]] static std::string GetFilePathOfStreamingAssetsPath(const std::string& path);  // folder + "/" + path

    // Parses the text; *isValid is false when it is not a JSON object (the defaults come back). Wrong-typed fields
    // and rows keep their defaults and log a line naming `fileName` and the field.
    [[nodiscard]] static UIConfigData Parse(std::string_view text, std::string_view fileName, bool* isValid = nullptr);

    static inline UIConfigData config;    // the tables; defaults until Init
    static inline bool isLoaded = false;  // Init found a JSON object with at least one outside game
    static constexpr const char* kFileName = "myUISJson.json";
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kMyUIJsonRegistered =
    engine::ProcessState::Register("MyUIJson", engine::ResetStage::Settings, [] {
        MyUIJson::config = UIConfigData{};
        MyUIJson::isLoaded = false;
    });
