/*
 * Maps asset names to files below the resources folder and reads them as text. Exists and LoadText
 * both resolve names through FullPath, so they agree on refusals and on the .json fallback.
 */
#include "engine/Resources.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"
#include "engine/StreamingAssets.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// The error_code overload reports a failed query as false instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::optional<std::string> Resources::FullPath(std::string_view path) {
    if (!StreamingAssets::IsSafeRelativePath(path)) {
        Debug::LogWarning("RESOURCES: refused path '" + std::string(path) + "' (absolute or with ..), nothing loaded");
        return std::nullopt;
    }
    const std::string base = Application::resourcesPath + "/" + std::string(path);
    // Names usually come without an extension; the stored form of text assets is JSON.
    if (!IsFile(base) && IsFile(base + ".json")) return base + ".json";
    // Returned even when no such file exists, so callers still have to test it. An exact name wins
    // over the .json form when both are present.
    return base;
}

bool Resources::Exists(std::string_view path) {
    const std::optional<std::string> full = FullPath(path);
    return full && IsFile(*full);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<std::string> full = FullPath(path);
    if (!full || !IsFile(*full)) return std::nullopt;  // callers name the missing asset
    std::optional<std::string> text = FileSystem::ReadAllBytes(*full);
    if (!text) Debug::LogError("RESOURCES: could not read " + *full + ", nothing loaded");
    return text;
}

}  // namespace engine
