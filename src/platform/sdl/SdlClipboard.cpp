/*
 * Puts text on the desktop clipboard through SDL; a failure is logged with SDL's reason and
 * returned as false.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include <string>

#include "engine/Debug.h"

namespace platform {

bool SdlClipboard::SetText(std::string_view text) {
    // SDL needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        engine::Debug::LogWarning(std::string("CLIPBOARD: the text was not copied: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
