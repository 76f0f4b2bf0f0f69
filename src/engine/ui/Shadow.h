#pragma once
// A drop shadow under the graphic on the same object (text labels mostly); the renderer draws the graphic
// again in effectColor, offset by effectDistance, underneath it.

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Shadow : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};  // = black, half transparent
    Vec2 effectDistance{1.0f, -1.0f};           // = (1, −1) canvas units
    bool useGraphicAlpha = true;                // = true; multiply by the graphic's alpha

    std::string_view TypeName() const override { return "Shadow"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
