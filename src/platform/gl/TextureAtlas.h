#pragma once
// One RGBA texture that holds every UI sprite and text run, so a whole canvas draws in few calls.
// Skyline packing. When full it starts over at the same size if what was drawn in this frame and the last one
// (plus the new entry) fills at most three quarters of it, else it doubles, up to maxSize; full at maxSize it starts
// over too (logged once). Starting over drops every entry: they are packed again on demand. Either way the
// entries of older generations are gone.
//   BeginFrame        once per drawn frame, before any Find: entries found or added since count as drawn lately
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
        int generation = 0;              // atlas generation it was packed in
        mutable long long lastUsed = 0;  // frame it was last found or added in
    };
    void BeginFrame() { ++frame_; }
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
    void MakeRoom(long long incomingArea, bool mustGrow);  // grows or starts over (see the top)
    [[nodiscard]] long long RecentArea() const;            // padded texels of the entries drawn lately
    void Upload(int x, int y, int width, int height, const std::uint8_t* rgba);  // with its transparent ring

    unsigned texture_ = 0;
    int size_ = 0;
    int maxSize_ = 0;
    std::function<void()> beforeRepack_;
    // packing: the top edge of what is packed, left to right, as runs of one height
    struct SkylineNode {
        int x = 0;
        int y = 0;  // first free row above this run
        int width = 0;
    };
    [[nodiscard]] bool FindSpot(int w, int h, std::size_t& node, int& x, int& y) const;  // false: no room
    void Place(std::size_t node, int x, int y, int w, int h);                            // takes the spot
    std::vector<SkylineNode> skyline_;
    int generation_ = 0;
    long long frame_ = 0;                 // BeginFrame calls so far
    long long lastSameSizeRepack_ = -10;  // frame of the last start-over below maxSize
    engine::Vec4 white_{};
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::uint8_t> upload_;  // scratch for Upload, kept to spare an allocation per entry
};

}  // namespace platform
