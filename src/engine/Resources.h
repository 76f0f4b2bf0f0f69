#pragma once
// Text assets under Application::resourcesPath, named like "UIPrefabs/UIGameTop_Rs" (extension optional; a
// name without one is looked up as ".json"). Paths that are absolute or contain ".." are refused (logged).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);  // empty: missing/unreadable
    [[nodiscard]] static bool Exists(std::string_view path);
    [[nodiscard]] static std::optional<std::string> FullPath(std::string_view path);  // empty: refused name
};

}  // namespace engine
