/*
 * Turns the packaged configuration text into UIConfigData and decides whether the reward economy
 * may run. Init chains the file read, the parse and a check for outside games. An unreadable file
 * reaches Parse as an empty string, so it is logged twice, once by each step.
 */
#include "core/MyUIJson.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/JsonUtility.h"
#include "engine/StreamingAssets.h"

UIConfigData MyUIJson::Parse(std::string_view text, std::string_view fileName, bool* isValid) {
    UIConfigData data;
    const engine::JsonResult result = engine::JsonUtility::FromJson(text, data, fileName);
    if (isValid != nullptr) *isValid = result.ok;
    if (!result.ok) {
        engine::Debug::LogError("CONFIG: " + std::string(fileName) + " is missing or not a JSON object (" +
                                result.error + "), using empty tables with the reward economy off");
        // Returns a new object because the failed parse may have filled part of data.
        return UIConfigData{};
    }
    return data;
}

void MyUIJson::Init() {
    bool valid = false;
    config = Parse(ReadFromStreamAssets(kFileName), kFileName, &valid);
    isLoaded = valid && !config.SkinExchange.empty();
    // Only a valid file without games is logged here; Parse has already reported an invalid one.
    if (valid && !isLoaded) {
        engine::Debug::LogError(std::string("CONFIG: ") + kFileName +
                                " lists no outside games (SkinExchange), the reward economy stays off");
    }
}

std::string MyUIJson::ReadFromStreamAssets(const std::string& path) {
    std::optional<std::string> text = engine::StreamingAssets::ReadAllText(path);
    if (!text) {
        engine::Debug::LogError("error : " + GetFilePathOfStreamingAssetsPath(path));
        return {};
    }
    return std::move(*text);
}

std::string MyUIJson::GetFilePathOfStreamingAssetsPath(const std::string& path) {
    return engine::Application::streamingAssetsPath + "/" + path;
}
