#pragma once
// Writes RGBA8 pixels (top row first) as a PNG file through SDL_image. False (logged) on failure.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
[[nodiscard]] bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
}
