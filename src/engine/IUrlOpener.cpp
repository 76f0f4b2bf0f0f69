#include "engine/IUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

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
    return false;
}

}  // namespace engine
