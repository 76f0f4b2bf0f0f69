#include "platform/gl/TextureAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace platform {

TextureAtlas::TextureAtlas(int size, int maxSize) : size_(size), maxSize_(std::max(size, maxSize)) {
    glGenTextures(1, &texture_);
    Allocate();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Reset();
}

void TextureAtlas::Allocate() {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void TextureAtlas::MakeRoom() {
    if (beforeRepack_) beforeRepack_();
    if (size_ < maxSize_) {
        size_ = std::min(size_ * 2, maxSize_);
        engine::Debug::Log("ATLAS: grown to " + std::to_string(size_) + " px, packing again");
        Allocate();
    } else {
        static bool warned = false;
        if (!warned) engine::Debug::Log("ATLAS: full, repacking what is on screen");
        warned = true;
    }
    Reset();
}

void TextureAtlas::Upload(int x, int y, int width, int height, const std::uint8_t* rgba) {
    // Filtering reaches half a texel past an entry whenever a quad edge falls between pixels (any scaled window).
    // The texels there still hold whatever an earlier generation packed, so each entry writes its own one-texel
    // ring: its edge colours at alpha 0, which fade the edge out cleanly. Rings of neighbours never overlap,
    // since entries sit kPad = 2 texels apart.
    const int rw = width + 2, rh = height + 2;
    upload_.resize(static_cast<std::size_t>(rw) * rh * 4);
    for (int ry = 0; ry < rh; ++ry) {
        const int sy = std::clamp(ry - 1, 0, height - 1);
        for (int rx = 0; rx < rw; ++rx) {
            const int sx = std::clamp(rx - 1, 0, width - 1);
            const std::uint8_t* src = rgba + (static_cast<std::size_t>(sy) * width + sx) * 4;
            std::uint8_t* dst = upload_.data() + (static_cast<std::size_t>(ry) * rw + rx) * 4;
            const bool ring = rx == 0 || ry == 0 || rx == rw - 1 || ry == rh - 1;
            dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            dst[3] = ring ? 0 : src[3];
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, upload_.data());
}

TextureAtlas::~TextureAtlas() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void TextureAtlas::Reset() {
    entries_.clear();
    ++generation_;
    shelfX_ = shelfY_ = shelfH_ = 0;
    const std::vector<std::uint8_t> white(8 * 8 * 4, 255);
    const Entry* e = Add("__white", 8, 8, white.data());
    // Sample the middle of the patch so filtering never reaches its neighbours.
    const float px = 1.0f / static_cast<float>(size_);
    white_ = {e->uv.x + 2 * px, e->uv.y + 2 * px, e->uv.z - 2 * px, e->uv.w - 2 * px};
}

const TextureAtlas::Entry* TextureAtlas::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

const TextureAtlas::Entry* TextureAtlas::Add(const std::string& key, int width, int height, const std::uint8_t* rgba) {
    constexpr int kPad = 2;  // keeps linear filtering inside each entry
    // An entry must fit below the white patch of a fresh atlas, or repacking could never make room for it.
    if (width <= 0 || height <= 0 || width > maxSize_ - 2 * kPad || height > maxSize_ - 8 - 4 * kPad) {
        engine::Debug::LogWarning("ATLAS: entry '" + key.substr(0, 40) + "' of " + std::to_string(width) + "x" +
                                  std::to_string(height) + " px does not fit, drawn plain");
        return nullptr;
    }
    // Too wide for a small atlas yet: grow until it fits across (a fresh atlas of maxSize always fits it).
    if (width > size_ - 2 * kPad || height > size_ - 8 - 4 * kPad) {
        if (key == "__white") return nullptr;
        MakeRoom();
        return Add(key, width, height, rgba);
    }
    if (shelfX_ + width + 2 * kPad > size_) {  // the far pad holds this entry's ring
        shelfX_ = 0;
        shelfY_ += shelfH_ + kPad;
        shelfH_ = 0;
    }
    if (shelfY_ + height + 2 * kPad > size_) {
        if (key == "__white") return nullptr;
        MakeRoom();
        return Add(key, width, height, rgba);  // fits now: the atlas holds only the white patch
    }
    const int x = shelfX_ + kPad, y = shelfY_ + kPad;
    Upload(x, y, width, height, rgba);
    shelfX_ += width + kPad;
    shelfH_ = std::max(shelfH_, height);
    const float s = static_cast<float>(size_);
    Entry e{{x / s, y / s, (x + width) / s, (y + height) / s}, width, height, generation_};
    return &(entries_[key] = e);
}

}  // namespace platform
