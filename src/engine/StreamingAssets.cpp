/*
 * Turns names relative to the packaged-assets directory into full paths and reads the files behind
 * them. Exists and ReadAllText both go through FullPath, which applies IsSafeRelativePath first,
 * so a refused name is logged there and never reaches the file system. The check looks at the text
 * alone and resolves nothing on disk.
 */
#include "engine/StreamingAssets.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace engine {

bool StreamingAssets::IsSafeRelativePath(std::string_view relPath) {
    if (relPath.empty() || relPath.front() == '/' || relPath.front() == '\\') return false;
    if (relPath.size() >= 2 && relPath[1] == ':') return false;  // "C:..." on a desktop build
    if (relPath.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing separator yields one last empty part. Only a whole
    // part equal to ".." is refused: "a/../b" fails on its second part, while "a..b" passes.
    while (start <= relPath.size()) {
        const std::size_t end = relPath.find_first_of("/\\", start);
        const std::string_view part = relPath.substr(start, end == std::string_view::npos ? relPath.npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> StreamingAssets::FullPath(std::string_view relPath) {
    if (!IsSafeRelativePath(relPath)) {
        Debug::LogWarning("ASSETS: refused path '" + std::string(relPath) + "' (absolute or with ..), nothing read");
        return std::nullopt;
    }
    return Application::streamingAssetsPath + "/" + std::string(relPath);
}

bool StreamingAssets::Exists(std::string_view relPath) {
    const std::optional<std::string> path = FullPath(relPath);
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> StreamingAssets::ReadAllText(std::string_view relPath) {
    const std::optional<std::string> path = FullPath(relPath);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return std::nullopt;  // callers name the missing file
    std::optional<std::string> text = FileSystem::ReadAllBytes(*path);
    if (!text) Debug::LogError("ASSETS: could not read " + *path + ", nothing read");
    return text;
}

}  // namespace engine
