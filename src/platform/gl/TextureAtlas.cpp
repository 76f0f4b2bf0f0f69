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

namespace {
constexpr int kPad = 2;  // texels between entries: keeps linear filtering inside each entry
}  // namespace

long long TextureAtlas::RecentArea() const {
    long long area = 0;
    for (const auto& [key, e] : entries_)
        if (e.lastUsed >= frame_ - 1) area += static_cast<long long>(e.width + kPad) * (e.height + kPad);
    return area;
}

void TextureAtlas::MakeRoom(long long incomingArea, bool mustGrow) {
    if (beforeRepack_) beforeRepack_();
    const long long side = size_;
    // Entries of screens already left are what fills an atlas most often (a loading bar's every percentage):
    // dropping them costs a few rasterisations, growing costs memory for the rest of the run. Two starts over
    // in a row mean the screen really needs more room.
    const bool recentFits = RecentArea() + incomingArea <= side * side * 3 / 4;
    const bool justRepacked = lastSameSizeRepack_ >= frame_ - 2;
    if (size_ < maxSize_ && (mustGrow || !recentFits || justRepacked)) {
        size_ = std::min(size_ * 2, maxSize_);
        engine::Debug::Log("ATLAS: grown to " + std::to_string(size_) + " px, packing again");
        Allocate();
    } else if (size_ < maxSize_) {
        lastSameSizeRepack_ = frame_;
        static bool told = false;
        if (!told) engine::Debug::Log("ATLAS: full of entries not drawn lately, packing again at the same size");
        told = true;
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
    // Keep the scratch for the many small entries (text runs), not the megabyte of a rare big sprite.
    constexpr std::size_t kKeptScratch = 256 * 1024;
    if (upload_.capacity() > kKeptScratch) std::vector<std::uint8_t>().swap(upload_);
}

TextureAtlas::~TextureAtlas() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void TextureAtlas::Reset() {
    entries_.clear();
    ++generation_;
    // The last row and column stay free: they hold the ring of an entry that reaches the edge.
    skyline_.assign(1, SkylineNode{0, 0, size_ - 1});
    const std::vector<std::uint8_t> white(8 * 8 * 4, 255);
    const Entry* e = Add("__white", 8, 8, white.data());
    // Sample the middle of the patch so filtering never reaches its neighbours.
    const float px = 1.0f / static_cast<float>(size_);
    white_ = {e->uv.x + 2 * px, e->uv.y + 2 * px, e->uv.z - 2 * px, e->uv.w - 2 * px};
}

bool TextureAtlas::FindSpot(int w, int h, std::size_t& node, int& x, int& y) const {
    // Bottom-left skyline packing: the lowest place where the block rests on what is packed already, leftmost
    // among equals. It wastes far less room than shelves when tall and short entries mix.
    const int limit = size_ - 1;
    bool found = false;
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const int left = skyline_[i].x;
        if (left + w > limit) break;
        int top = 0;
        for (std::size_t j = i; j < skyline_.size() && skyline_[j].x < left + w; ++j)
            top = std::max(top, skyline_[j].y);
        if (top + h > limit || (found && top >= y)) continue;
        found = true;
        node = i;
        x = left;
        y = top;
    }
    return found;
}

void TextureAtlas::Place(std::size_t node, int x, int y, int w, int h) {
    skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(node), SkylineNode{x, y + h, w});
    // The nodes the block covers shrink or go.
    for (std::size_t j = node + 1; j < skyline_.size();) {
        SkylineNode& n = skyline_[j];
        const int overlap = x + w - n.x;
        if (overlap <= 0) break;
        if (overlap < n.width) {
            n.x += overlap;
            n.width -= overlap;
            break;
        }
        skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(j));
    }
    for (std::size_t j = 0; j + 1 < skyline_.size();) {
        if (skyline_[j].y == skyline_[j + 1].y) {
            skyline_[j].width += skyline_[j + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(j + 1));
        } else {
            ++j;
        }
    }
}

const TextureAtlas::Entry* TextureAtlas::Find(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
}

const TextureAtlas::Entry* TextureAtlas::Add(const std::string& key, int width, int height, const std::uint8_t* rgba) {
    // An entry must fit below the white patch of a fresh atlas, or repacking could never make room for it.
    if (width <= 0 || height <= 0 || width > maxSize_ - 2 * kPad || height > maxSize_ - 8 - 4 * kPad) {
        engine::Debug::LogWarning("ATLAS: entry '" + key.substr(0, 40) + "' of " + std::to_string(width) + "x" +
                                  std::to_string(height) + " px does not fit, drawn plain");
        return nullptr;
    }
    // Too wide for a small atlas yet: grow until it fits across (a fresh atlas of maxSize always fits it).
    const long long area = static_cast<long long>(width + kPad) * (height + kPad);
    if (width > size_ - 2 * kPad || height > size_ - 8 - 4 * kPad) {
        if (key == "__white") return nullptr;
        MakeRoom(area, true);
        return Add(key, width, height, rgba);
    }
    const int blockW = width + kPad, blockH = height + kPad;
    std::size_t node = 0;
    int bx = 0, by = 0;
    if (!FindSpot(blockW, blockH, node, bx, by)) {
        if (key == "__white") return nullptr;
        MakeRoom(area, false);
        return Add(key, width, height, rgba);  // fits now: the atlas holds only the white patch
    }
    Place(node, bx, by, blockW, blockH);
    const int x = bx + kPad, y = by + kPad;
    Upload(x, y, width, height, rgba);
    const float s = static_cast<float>(size_);
    Entry e{{x / s, y / s, (x + width) / s, (y + height) / s}, width, height, generation_, frame_};
    return &(entries_[key] = e);
}

}  // namespace platform
