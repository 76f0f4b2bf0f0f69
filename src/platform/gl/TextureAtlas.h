#pragma once
// One big RGBA texture that holds every UI sprite and text run, so a whole canvas draws in few calls.
// Shelf packing; when full, everything is dropped and packed again on demand (logged once).
//   Find / Add     by key; Add uploads pixels and returns the UV rectangle (u0, v0, u1, v1)
//   whiteUv        a small opaque white patch for untextured quads

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace platform {

class TextureAtlas {
public:
    explicit TextureAtlas(int size = 2048);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;  // owns a GL texture
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    struct Entry {
        engine::Vec4 uv{};  // u0, v0 (top-left), u1, v1
        int width = 0;
        int height = 0;
        int generation = 0;  // atlas generation it was packed in
    };
    [[nodiscard]] const Entry* Find(const std::string& key) const;
    const Entry* Add(const std::string& key, int width, int height, const std::uint8_t* rgba);
    [[nodiscard]] unsigned texture() const { return texture_; }
    [[nodiscard]] engine::Vec4 whiteUv() const { return white_; }
    [[nodiscard]] int generation() const { return generation_; }

private:
    void Reset();

    unsigned texture_ = 0;
    int size_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int generation_ = 0;
    engine::Vec4 white_{};
    std::map<std::string, Entry> entries_;
};

}  // namespace platform
