/*
 * Turns a sprite name into tightly packed RGBA bytes. Load and NativeSize both go through Resolve,
 * which picks the file and tells whether it is an SVG, because SVG and bitmap files take different
 * SDL_image calls. Load then copies the decoded surface into Pixels, or falls back to a
 * placeholder when no file is found or it cannot be decoded.
 */
#include "platform/gl/SpriteLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <mutex>
#include <set>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace platform {
namespace {

// Returns an empty string when nothing matches, and svg is then left as the caller set it. The
// error_code overload makes a failed file check count as no match instead of throwing.
std::string Resolve(std::string_view name, bool& svg) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(engine::Application::resourcesPath) / std::string(name);
    std::error_code ec;
    // A name may already carry its extension.
    if (fs::is_regular_file(base, ec)) {
        svg = base.extension() == ".svg";
        return base.string();
    }
    for (const char* ext : {".svg", ".png"}) {
        fs::path p = base;
        // Appends rather than replaces, so a name with a dot survives: "icon.v2" becomes
        // "icon.v2.svg".
        p += ext;
        if (fs::is_regular_file(p, ec)) {
            svg = std::string_view(ext) == ".svg";
            return p.string();
        }
    }
    return {};
}

void WarnOnce(std::string_view name, std::string_view why) {
    static std::mutex m;
    static std::set<std::string, std::less<>> warned;
    std::lock_guard lock(m);
    // The name alone is the key, so a second warning for the same name stays silent even if the
    // reason differs.
    if (warned.insert(std::string(name)).second)
        engine::Debug::LogWarning("SPRITE: '" + std::string(name) + "' " + std::string(why) +
                                  ", drawn as a placeholder");
}

// Does not free s; the caller keeps ownership.
Pixels FromSurface(SDL_Surface* s) {
    Pixels p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    if (rgba == nullptr) return p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    // Rows are copied one by one because the surface's pitch may exceed width * 4, while Pixels
    // has no padding between rows.
    for (int y = 0; y < p.height; ++y)
        SDL_memcpy(p.rgba.data() + static_cast<std::size_t>(y) * p.width * 4,
                   static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                   static_cast<std::size_t>(p.width) * 4);
    SDL_FreeSurface(rgba);
    return p;
}

}  // namespace

Pixels SpriteLoader::Placeholder(int width, int height) {
    Pixels p;
    p.width = std::max(8, width);
    p.height = std::max(8, height);
    p.placeholder = true;
    p.rgba.assign(static_cast<std::size_t>(p.width) * p.height * 4, 255);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i + 1] = 0;  // magenta
    return p;
}

Pixels SpriteLoader::Load(std::string_view name, int width, int height) {
    bool svg = false;
    const std::string path = Resolve(name, svg);
    if (path.empty()) {
        WarnOnce(name, "not found");
        return Placeholder(width > 0 ? width : 64, height > 0 ? height : 64);
    }
    SDL_Surface* s = nullptr;
    if (svg) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw != nullptr) {
            s = IMG_LoadSizedSVG_RW(rw, width, height);
            // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not
            // decoding worked.
            SDL_RWclose(rw);
        }
    } else {
        s = IMG_Load(path.c_str());
    }
    if (s == nullptr) {
        WarnOnce(name, std::string("unreadable (") + IMG_GetError() + ")");
        return Placeholder(width > 0 ? width : 64, height > 0 ? height : 64);
    }
    Pixels p = FromSurface(s);
    SDL_FreeSurface(s);
    return p;
}

// Decodes the whole image just to read its size, so it costs about as much as a load. On failure
// width and height keep their old values.
bool SpriteLoader::NativeSize(std::string_view name, int& width, int& height) {
    bool svg = false;
    const std::string path = Resolve(name, svg);
    if (path.empty()) return false;
    SDL_Surface* s = svg ? nullptr : IMG_Load(path.c_str());
    if (svg) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw != nullptr) {
            s = IMG_LoadSizedSVG_RW(rw, 0, 0);
            SDL_RWclose(rw);
        }
    }
    if (s == nullptr) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

}  // namespace platform
