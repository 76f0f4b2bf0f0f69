#pragma once
// Overrides the sizes a layout group or content size fitter reads for this object. A negative value means
// "not set": the object's own preferred size (Text, Image) or current rect size is used.

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    // family (see ComponentCast)
    static constexpr ComponentKind kKind = ComponentKind::LayoutElement;
    using KindOwner = LayoutElement;
    LayoutElement() { AddKind(kKind); }

    bool ignoreLayout = false;      // = false; true: groups leave this child alone
    float minWidth = -1.0f;         // = unset
    float minHeight = -1.0f;        // = unset
    float preferredWidth = -1.0f;   // = unset
    float preferredHeight = -1.0f;  // = unset
    float flexibleWidth = -1.0f;    // = unset; > 0 takes a share of spare width
    float flexibleHeight = -1.0f;   // = unset

    // sizes a layout uses for an object (LayoutElement, then Graphic/LayoutGroup preferred, then rect size)
    [[nodiscard]] static Vec2 PreferredSizeOf(const GameObject& object);
    [[nodiscard]] static Vec2 MinSizeOf(const GameObject& object);
    [[nodiscard]] static Vec2 FlexibleSizeOf(const GameObject& object);  // 0 when unset
    [[nodiscard]] static bool IgnoresLayout(const GameObject& object);

    std::string_view TypeName() const override { return "LayoutElement"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
