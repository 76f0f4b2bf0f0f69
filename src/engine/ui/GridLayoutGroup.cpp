/*
 * Works out a column and row count, then turns each child's index into a cell position measured
 * from the top-left corner. ColumnCount is the common starting point of PreferredSize and
 * SetLayout; SetLayout replaces its result when filling column by column without a fixed column
 * count. Counts are recomputed on each call from the current children and rect, so nothing has to
 * be invalidated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"

namespace engine {

int GridLayoutGroup::ColumnCount(int childCount) const {
    const int n = std::max(childCount, 1);
    if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedRowCount) {
        const int rows = std::max(1, constraintCount);
        // Rounds up so that a partly filled column still counts: 7 children in 3 rows need (7 + 2)
        // / 3 = 3 columns.
        return std::max(1, (n + rows - 1) / rows);
    }
    const RectTransform* self = gameObject() != nullptr ? gameObject()->rectTransform() : nullptr;
    const float width = self != nullptr ? self->Size().x - static_cast<float>(padding.horizontal()) : 0.0f;
    const float step = cellSize.x + spacing.x;
    // The last cell has no gap after it, so one spacing is added to the width before dividing:
    // width 320, cell 100, spacing 10 gives 330 / 110 = 3. The small constant keeps an exact fit
    // from rounding down, and a step of zero or less gives one column instead of a bad division.
    const int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
    // Never more columns than children, so a short row is aligned by the cells it really has.
    return std::clamp(fit, 1, n);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    const int cols = ColumnCount(n);
    // With no children the height is just the padding, while the width still holds at least one
    // column.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const auto size = [](int count, float cell, float gap) {
        return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0.0f;
    };
    return {size(cols, cellSize.x, spacing.x) + static_cast<float>(padding.horizontal()),
            size(rows, cellSize.y, spacing.y) + static_cast<float>(padding.vertical())};
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* self = gameObject()->rectTransform();
    if (self == nullptr) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = ColumnCount(n);
    int rows = (n + cols - 1) / cols;
    if (startAxis == GridAxis::Vertical && constraint != GridConstraint::FixedColumnCount) {
        // Filling column by column: rows come from the height (or the row constraint).
        if (constraint == GridConstraint::FixedRowCount) {
            rows = std::max(1, constraintCount);
        } else {
            const float height = self->Size().y - static_cast<float>(padding.vertical());
            const float step = cellSize.y + spacing.y;
            rows =
                std::clamp(step > 0.0f ? static_cast<int>(std::floor((height + spacing.y + 0.001f) / step)) : 1, 1, n);
        }
        // Columns follow from rows here: 7 children with room for 3 rows give 3 columns holding 3,
        // 3 and 1.
        cols = (n + rows - 1) / rows;
    }
    const Vec2 used{static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
                    static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vec2 inner{self->Size().x - static_cast<float>(padding.horizontal()),
                     self->Size().y - static_cast<float>(padding.vertical())};
    // The alignment factor decides how much of the leftover goes before the grid. The leftover is
    // negative when the cells overflow the padded area.
    const Vec2 origin{static_cast<float>(padding.left) + (inner.x - used.x) * AnchorX(childAlignment),
                      static_cast<float>(padding.top) + (inner.y - used.y) * AnchorY(childAlignment)};
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns and 3 rows, child 5 lands in column 2, row 1 when filling rows, but in
        // column 1, row 2 when filling columns.
        int col = startAxis == GridAxis::Horizontal ? i % cols : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / cols : i % rows;
        // Mirroring the index changes the starting corner without touching the fill order, so an
        // incomplete last row leaves its gap on the left.
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        const Vec2 pos{origin.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                       origin.y + static_cast<float>(row) * (cellSize.y + spacing.y)};
        PlaceChild(*children[static_cast<std::size_t>(i)], pos, cellSize, true, true);
    }
}

void GridLayoutGroup::Visit(FieldVisitor& v) {
    LayoutGroup::Visit(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    VisitEnum(v, "startCorner", startCorner);
    VisitEnum(v, "startAxis", startAxis);
    VisitEnum(v, "constraint", constraint);
    v.Field("constraintCount", constraintCount);
}

}  // namespace engine
