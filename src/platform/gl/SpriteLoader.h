#pragma once
// Loads sprite and texture pixels through SDL_image: "<Resources>/<name>.svg" rasterised at the asked size,
// else ".png" as stored. A missing or broken file gives a magenta placeholder, logged once per name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first, premultiplied: no
    bool placeholder = false;        // the file was missing or broken
};

class SpriteLoader {
public:
    // width/height 0: the file's own size (PNG) or its view box (SVG)
    [[nodiscard]] static Pixels Load(std::string_view name, int width, int height);
    [[nodiscard]] static bool NativeSize(std::string_view name, int& width, int& height);  // false when missing
    [[nodiscard]] static Pixels Placeholder(int width, int height);
};

}  // namespace platform
