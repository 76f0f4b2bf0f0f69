#pragma once
// Clips the subtree to this object's rect without a stencil graphic (scroll views). See Mask::ClipRectFor.

#include <string_view>

#include "engine/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    RectMask2D() { AddKind(ComponentKind::Mask); }  // clips its children (see ComponentKind)

    std::string_view TypeName() const override { return "RectMask2D"; }
};

}  // namespace engine
