#pragma once
// Opens a web page, the e-mail client or the store page outside the game. The desktop backend records and
// refuses what it cannot open; every backend refuses schemes other than the ones below.
//   Open               true when the address was handed on
//   HasAllowedScheme   http://, https://, mailto: or market:// (the store page)

#include <string_view>

namespace engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    virtual bool Open(std::string_view url) = 0;  // false when refused or the system could not open it

    [[nodiscard]] static bool HasAllowedScheme(std::string_view url);  // case-insensitive scheme test
};

}  // namespace engine
