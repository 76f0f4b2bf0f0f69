#pragma once
// What the UI knows about a sprite without loading its pixels: its native size and 9-slice border. Filled by
// the asset loader (or tests); Image::SetNativeSize and sliced images read it.
//   Set / Find / Clear

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

struct SpriteInfo {
    Vec2 size{};    // pixels (= canvas units at reference scale)
    Vec4 border{};  // 9-slice insets in pixels: x left, y bottom, z right, w top
};

class SpriteCatalog {
public:
    static void Set(std::string name, SpriteInfo info);                          // replaces an earlier entry
    [[nodiscard]] static std::optional<SpriteInfo> Find(std::string_view name);  // empty: unknown sprite
    static void Clear();
};

}  // namespace engine
