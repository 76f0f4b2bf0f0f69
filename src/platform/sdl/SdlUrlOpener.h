#pragma once
// Opens web pages, the e-mail client and store links in the desktop's own handler (SDL_OpenURL).
// Only the schemes IUrlOpener allows are handed on; anything else is refused and logged.

#include "engine/IUrlOpener.h"

namespace platform {

class SdlUrlOpener final : public engine::IUrlOpener {
public:
    bool Open(std::string_view url) override;
};

}  // namespace platform
