#pragma once
// Whole-file reads and writes for the engine and the framework; no exceptions leave these calls.
//   ReadAllBytes     empty optional: missing or unreadable (an empty file reads as "")
//   WriteAllBytes    writes a sibling temporary file, flushes it and renames it over the target, so a crash
//                    leaves the old or the new content, never a torn file; false on failure (nothing logged)
//   IsFile / Remove  plain checks and removal; Remove is false when nothing was removed

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    [[nodiscard]] static std::optional<std::string> ReadAllBytes(const std::string& path);
    [[nodiscard]] static bool WriteAllBytes(const std::string& path, std::string_view bytes);
    [[nodiscard]] static bool IsFile(const std::string& path);
    static bool Remove(const std::string& path);
};

}  // namespace engine
