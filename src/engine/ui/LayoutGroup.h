#pragma once
// Base of the layout groups: places the active direct children (except LayoutElement.ignoreLayout) inside
// this rect minus padding. Children get anchors and pivot-corrected positions from the top-left corner.
//   SetLayout()       positions (and, where controlled, sizes) the children now
//   PreferredSize()   padding + children + spacing, for content size fitters
// Canvas::ForceUpdateCanvases runs every group once a frame, parents before children.

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    // family (see ComponentCast)
    static constexpr ComponentKind kKind = ComponentKind::LayoutGroup;
    using KindOwner = LayoutGroup;
    LayoutGroup() { AddKind(kKind); }

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;
    [[nodiscard]] virtual Vec2 PreferredSize() const = 0;
    [[nodiscard]] std::vector<RectTransform*> LayoutChildren() const;  // valid for the current call

    void OnEnable() override;              // joins the canvases' layout pass
    void OnDisable() override;             // leaves it
    void Visit(FieldVisitor& v) override;  // padding, childAlignment

protected:
    // puts a child's top-left corner at `pos` (from this rect's top-left, y down) with `size`
    void PlaceChild(RectTransform& child, Vec2 pos, Vec2 size, bool setWidth, bool setHeight) const;
};

}  // namespace engine
