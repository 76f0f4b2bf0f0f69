#pragma once
// Children in a grid of equal cells, filled row by row (or column by column), from a chosen corner.
// The column count comes from the constraint, or from how many cells fit the width (Flexible).

#include <string_view>

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};  // = 100 × 100
    Vec2 spacing{};                 // = 0
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // = 2; columns or rows for the fixed constraints

    void SetLayout() override;
    [[nodiscard]] Vec2 PreferredSize() const override;
    [[nodiscard]] int ColumnCount(int childCount) const;  // columns the grid uses for that many children

    std::string_view TypeName() const override { return "GridLayoutGroup"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
