/*
 * Turns a sprite name into RGBA pixels or a size. Load and NativeSize both begin with Resolve,
 * which picks the file and tells whether it is an SVG. Load then rasterises or decodes it and
 * copies the surface into Pixels, while NativeSize tries to read an SVG's size from the text of
 * its root tag before falling back on a full load. Load logs a failure and substitutes a
 * placeholder; NativeSize just returns false. The set of names already warned about is the state
 * kept between calls.
 */
#include "platform/gl/SpriteLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace platform {
namespace {

// Empty when no file matches. The error_code overloads make a missing path a plain false instead
// of an exception.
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
        // Appends instead of replacing an extension, so "icon.v2" tries "icon.v2.svg" and then
        // "icon.v2.png".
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
    // Keyed by name alone: a second failure of the same name stays silent even if the reason
    // differs.
    if (warned.insert(std::string(name)).second)
        engine::Debug::LogWarning("SPRITE: '" + std::string(name) + "' " + std::string(why) +
                                  ", drawn as a placeholder");
}

// Leaves s to the caller; only the converted copy is freed here.
Pixels FromSurface(SDL_Surface* s) {
    Pixels p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    if (rgba == nullptr) return p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    // Row by row because SDL may pad rows: at width 3 a row holds 12 bytes, but with a pitch of 16
    // row 1 starts at byte 16 in the source and at byte 12 in the packed result.
    for (int y = 0; y < p.height; ++y)
        SDL_memcpy(p.rgba.data() + static_cast<std::size_t>(y) * p.width * 4,
                   static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                   static_cast<std::size_t>(p.width) * 4);
    SDL_FreeSurface(rgba);
    return p;
}

// A plain number of pixels ("48", "48.5", "48px"); anything else (units, percentages) is not.
bool PlainPixels(std::string_view text, float& out) {
    if (text.ends_with("px")) text.remove_suffix(2);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the whole text: "50%" parses as 50 but stops at the percent sign and
    // is refused, as are zero and an empty attribute.
    return ec == std::errc{} && end == text.data() + text.size() && out > 0.0f;
}

// The value of attribute `name` inside one tag, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: "stroke-width" is not "width".
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
        const std::size_t open = at + name.size();
        // Only the form name="value" counts; any other spelling reads as absent, which sends
        // NativeSize to the rasteriser.
        if (!starts || tag.substr(open, 2) != "=\"") continue;
        const std::size_t close = tag.find('"', open + 2);
        if (close != std::string_view::npos) return tag.substr(open + 2, close - open - 2);
    }
    return {};
}

// The root element's width and height when the file states them in plain pixels: what the rasteriser uses as
// the native size, read without parsing or rasterising the whole picture.
bool SvgStatedSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read, so a short file leaves no zero bytes and one that failed to
    // open gives an empty head. A root tag that does not close within these 4096 bytes counts as
    // unstated.
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t open = head.find("<svg");
    const std::size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view tag = std::string_view(head).substr(open, close - open);
    float w = 0.0f, h = 0.0f;
    if (!PlainPixels(Attribute(tag, "width"), w) || !PlainPixels(Attribute(tag, "height"), h)) return false;
    // The rasteriser rounds a fractional size up.
    width = static_cast<int>(std::ceil(w));
    height = static_cast<int>(std::ceil(h));
    return width > 0 && height > 0;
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
        // Each side falls back separately: a request of 100 x 0 gives a 100 x 64 placeholder.
        return Placeholder(width > 0 ? width : 64, height > 0 ? height : 64);
    }
    SDL_Surface* s = nullptr;
    if (svg) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw != nullptr) {
            s = IMG_LoadSizedSVG_RW(rw, width, height);
            // The sized SVG call does not close its stream, so it is closed here whether or not
            // rasterising worked.
            SDL_RWclose(rw);
        }
    } else {
        // The asked size plays no part for other formats; callers must take the real one from the
        // returned Pixels.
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

bool SpriteLoader::NativeSize(std::string_view name, int& width, int& height) {
    bool svg = false;
    const std::string path = Resolve(name, svg);
    if (path.empty()) return false;
    if (svg && SvgStatedSize(path, width, height)) return true;
    SDL_Surface* s = svg ? nullptr : IMG_Load(path.c_str());
    if (svg) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw != nullptr) {
            // Zero for both sides asks for the picture's own size, as Load does when given zeros.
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
