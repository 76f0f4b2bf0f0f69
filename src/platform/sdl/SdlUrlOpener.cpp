/*
 * Passes a link to the desktop only after its scheme is accepted, and logs each outcome.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/Debug.h"

namespace platform {

bool SdlUrlOpener::Open(std::string_view url) {
    if (!HasAllowedScheme(url)) {
        engine::Debug::LogWarning("URL: refused to open '" + std::string(url) +
                                  "' (only http, https, mailto and market)");
        return false;
    }
    // SDL_OpenURL needs a terminated string, which a string_view does not promise. Success means
    // the link was handed over, not that a page loaded.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        engine::Debug::LogWarning("URL: the desktop could not open '" + text + "': " + SDL_GetError());
        return false;
    }
    engine::Debug::Log("URL: opened " + text);
    return true;
}

}  // namespace platform
