/*
 * Turns JSON text into the three debug flags: Parse starts from an all-false config, and Visit
 * binds each flag to its key.
 */
#include "core/DebugConfig.h"

#include "engine/Debug.h"
#include "engine/JsonUtility.h"

#include <string>

void DebugConfig::Visit(engine::FieldVisitor& v) {
    v.Field("isWzForceOpen", isWzForceOpen);
    v.Field("isRateForceOpen", isRateForceOpen);
    v.Field("isTestForceBtn", isTestForceBtn);
}

DebugConfig DebugConfig::Parse(std::string_view text, std::string_view fileName) {
    DebugConfig config;
    const engine::JsonResult result = engine::JsonUtility::FromJson(text, config, fileName);
    if (!result.ok) {
        engine::Debug::LogWarning("CONFIG: " + std::string(fileName) + " is missing or not a JSON object (" +
                                  result.error + "), all debug flags off");
        // A fresh object, so nothing a failed read may have left in config gets out.
        return DebugConfig{};
    }
    return config;
}
