#pragma once
// An outline around the graphic on the same object: the renderer draws it four times in effectColor, offset
// by (±x, ±y) of effectDistance, underneath it.

#include <string_view>

#include "engine/ui/Shadow.h"

namespace engine {

class Outline final : public Shadow {
public:
    std::string_view TypeName() const override { return "Outline"; }
};

}  // namespace engine
