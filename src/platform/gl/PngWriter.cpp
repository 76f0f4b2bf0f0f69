/*
 * Wraps a caller's pixel buffer in an SDL surface and has SDL_image encode it to a PNG file.
 */
#include "platform/gl/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Debug.h"

namespace platform {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    // The surface borrows the vector's memory without copying it, so rgba must stay alive until
    // SDL_FreeSurface, which leaves the borrowed pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (s == nullptr) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) engine::Debug::LogError("SCREENSHOT: cannot write '" + path + "': " + IMG_GetError());
    return ok;
}

}  // namespace platform
