#pragma once
// Children in one row (horizontal) or column (vertical) with `spacing` between them. With childControlWidth/
// Height the group sets the children's sizes (preferred, plus a share of spare space when forced to expand);
// without, it keeps their sizes and only places them.

#include <string_view>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;                // = 0, canvas units
    bool childControlWidth = false;      // = false
    bool childControlHeight = false;     // = false
    bool childForceExpandWidth = true;   // = true
    bool childForceExpandHeight = true;  // = true
    bool reverseArrangement = false;     // = false

    void SetLayout() override;
    [[nodiscard]] Vec2 PreferredSize() const override;
    void Visit(FieldVisitor& v) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

private:
    bool isVertical_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
