#pragma once
// One RGBA texture that holds every UI sprite and text run, so a whole canvas draws in few calls.
// Shelf packing. It starts small and doubles when full, up to maxSize; full at maxSize, everything is dropped
// and packed again on demand (logged once). Either way the entries of older generations are gone.
//   Find / Add        by key; Add uploads pixels and returns the UV rectangle (u0, v0, u1, v1)
//   whiteUv           a small opaque white patch for untextured quads
//   SetBeforeRepack   called before the texture is grown or repacked: quads still queued with old UVs must
//                     be drawn first

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace platform {

class TextureAtlas {
public:
    explicit TextureAtlas(int size = 2048, int maxSize = 0);  // px a side; maxSize 0 = size (never grows)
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
    [[nodiscard]] int size() const { return size_; }  // px a side now
    void SetBeforeRepack(std::function<void()> fn) { beforeRepack_ = std::move(fn); }

private:
    void Allocate();  // texture storage of size_ × size_
    void Reset();
    void MakeRoom();                                                             // grows while it may, else starts over
    void Upload(int x, int y, int width, int height, const std::uint8_t* rgba);  // with its transparent ring

    unsigned texture_ = 0;
    int size_ = 0;
    int maxSize_ = 0;
    std::function<void()> beforeRepack_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int generation_ = 0;
    engine::Vec4 white_{};
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::uint8_t> upload_;  // scratch for Upload, kept to spare an allocation per entry
};

}  // namespace platform
