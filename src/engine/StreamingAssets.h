#pragma once
// Packaged read-only files under Application::streamingAssetsPath ("Level/Level_3.json"). Paths that are
// absolute or contain ".." are refused with a log line.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StreamingAssets {
public:
    [[nodiscard]] static std::optional<std::string> ReadAllText(std::string_view relPath);  // empty: missing/failed
    [[nodiscard]] static bool Exists(std::string_view relPath);
    [[nodiscard]] static std::optional<std::string> FullPath(std::string_view relPath);  // empty: refused name
    [[nodiscard]] static bool IsSafeRelativePath(std::string_view relPath);              // not absolute, no ".."
};

}  // namespace engine
