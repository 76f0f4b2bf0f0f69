#pragma once
// Clips the subtree to this object's rect (drawing and raycasts). Mask uses its own graphic as the stencil
// shape (drawn unless showMaskGraphic is off); RectMask2D clips to the rect alone.
//   ClipRectFor(object)   intersection of every enabled Mask/RectMask2D rect above the object (screen pixels),
//                         empty when nothing clips it

#include <optional>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Mask : public Behaviour {
public:
    Mask() { AddKind(ComponentKind::Mask); }  // clips its children (see ComponentKind)

    bool showMaskGraphic = true;  // = true

    [[nodiscard]] static std::optional<Rect> ClipRectFor(const GameObject& object);

    std::string_view TypeName() const override { return "Mask"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
