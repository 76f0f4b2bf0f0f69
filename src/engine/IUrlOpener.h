#pragma once
// Opens a web page, the e-mail client or the store page outside the game. The desktop backend records and
// refuses what it cannot open; every backend refuses schemes other than the ones below.
//   Open               true when the address was handed on
//   HasAllowedScheme   http://, https://, mailto: or market:// (the store page), and file:// for a page of the
//                      game's own documents folder (LocalPageFolder) only
//   LocalPageUrl       file:// address of one of those pages, "" when it is not installed

#include <string_view>

namespace engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    virtual bool Open(std::string_view url) = 0;  // false when refused or the system could not open it

    [[nodiscard]] static bool HasAllowedScheme(std::string_view url);  // case-insensitive scheme test

    // the bundled pages (privacy policy, terms of use): "docs" beside the asset folder (Application::dataPath)
    [[nodiscard]] static std::string LocalPageFolder();                    // absolute, "" when there is none
    [[nodiscard]] static std::string LocalPageUrl(std::string_view name);  // "privacy.html" -> "file:///…"
};

}  // namespace engine
