#include "engine/IUrlOpener.h"

#include "engine/Application.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace engine {
namespace {

// A file:// address is opened only when it names an existing page inside the game's documents folder, so a
// jump can never hand the desktop an arbitrary local file or program.
bool IsLocalPage(std::string_view rest) {
    if (rest.substr(0, 2) != "//") return false;
    const std::string folder = IUrlOpener::LocalPageFolder();
    if (folder.empty()) return false;
    const std::string_view path = rest.substr(2);
    // The path is used literally, with no decoding, so a query, a fragment or a percent escape is
    // refused.
    if (path.find_first_of("?#%") != std::string_view::npos) return false;
    std::error_code ec;
    // Resolves ".." and symbolic links first; the prefix comparison below means nothing on an
    // unresolved path.
    const std::filesystem::path page = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
    if (ec || !std::filesystem::is_regular_file(page, ec)) return false;
    const std::string pageText = page.string();
    // The slash after the prefix matters: with folder /g/docs, the path /g/docs2/a.html matches
    // all 7 characters but has '2' where '/' must stand. The size test keeps that index in range.
    return pageText.size() > folder.size() && pageText.compare(0, folder.size(), folder) == 0 &&
           pageText[folder.size()] == '/';
}

}  // namespace

std::string IUrlOpener::LocalPageFolder() {
    if (Application::dataPath.empty()) return {};
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::path(Application::dataPath) / ".." / "docs", ec);
    // weakly_canonical accepts a path that does not exist, hence the separate directory test.
    if (ec || !std::filesystem::is_directory(folder, ec)) return {};
    return folder.string();
}

std::string IUrlOpener::LocalPageUrl(std::string_view name) {
    const std::string folder = LocalPageFolder();
    // Only a bare file name passes, so the joined path stays directly in the folder.
    if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return {};
    const std::filesystem::path page = std::filesystem::path(folder) / std::string(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec)) return {};
    return "file://" + page.string();
}

bool IUrlOpener::HasAllowedScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = url.substr(colon + 1);
    const bool hasSlashes = rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "http" || scheme == "https" || scheme == "market") return hasSlashes;
    if (scheme == "mailto") return true;
    if (scheme == "file") return IsLocalPage(rest);
    return false;
}

}  // namespace engine
