/*
 * Measures and places children in a grid of equal cells. CalculateAxis turns the number of
 * children into columns or rows and passes the resulting size to the layout base; SetLayout works
 * out both counts again and positions the children on the one axis it is called for. Both take the
 * cell size from CellSize, so text scaling affects measuring and placing alike. With the flexible
 * constraint the height follows from the group's current width, so the width must be settled
 * before axis 1 is measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScale.h"

namespace engine {

namespace {
// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows, and 0 children give 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
    LayoutGroup::AppendSettings(out);
    // The text scale counts only while cells follow it; otherwise a constant 1 holds its place, so
    // a new text size leaves these values unchanged.
    out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, scaleWithText ? TextScale::Get() : 1.0f,
                           static_cast<float>(startCorner), static_cast<float>(startAxis),
                           static_cast<float>(constraint), static_cast<float>(constraintCount)});
}

void GridLayoutGroup::CalculateAxis(int axis) {
    const int count = static_cast<int>(rectChildren().size());
    const int fixed = std::max(1, constraintCount);
    const Vector2 cell = CellSize();
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // Prefers a roughly square grid, 4 columns for 10 children, while the minimum stays at
            // one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        // There is one gap fewer than columns: 3 cells of 100 with spacing 10 take 3 * 110 - 10 =
        // 320, plus padding.
        auto width = [&](int columns) {
            return padding.horizontal() + (cell.x + spacing.x) * static_cast<float>(columns) - spacing.x;
        };
        SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
        return;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
    } else {
        // The last column has no gap after it, so one spacing is added before dividing: 320
        // without padding gives 330 / 110 = 3 columns. The 0.001 keeps a rounding error from
        // losing a column that fits exactly.
        const float w = rectSize(0);
        const int columns = std::max(1, static_cast<int>(std::floor(
                                            (w - padding.horizontal() + spacing.x + 0.001f) /
                                            (cell.x + spacing.x))));
        rows = CeilDiv(count, columns);
    }
    const float h = padding.vertical() + (cell.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

Vector2 GridLayoutGroup::CellSize() const {
    return scaleWithText ? cellSize * TextScale::Get() : cellSize;
}

void GridLayoutGroup::SetLayout(int axis) {
    const int count = static_cast<int>(rectChildren().size());
    if (count == 0) return;
    const float width = rectSize(0), height = rectSize(1);
    const int fixed = std::max(1, constraintCount);
    const Vector2 cell = CellSize();
    auto fit = [](float space, float pad, float length, float gap) {
        if (length + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (length + gap))));
    };
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = fit(width, padding.horizontal(), cell.x, spacing.x);
        cellsY = fit(height, padding.vertical(), cell.y, spacing.y);
    }

    // Relies on the order of Corner: odd values are the right-hand corners, 2 and 3 the lower
    // ones.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Trimmed to the cells in use, so the start offset suits the occupied block: 2 children
        // with room for 5 columns count as 2 wide. The early return on zero children keeps the
        // upper bounds at 1 or more, as clamp needs.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const float requiredX = static_cast<float>(actualX) * cell.x + static_cast<float>(actualX - 1) * spacing.x;
    const float requiredY = static_cast<float>(actualY) * cell.y + static_cast<float>(actualY - 1) * spacing.y;
    const float start = axis == 0 ? GetStartOffset(0, requiredX) : GetStartOffset(1, requiredY);

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the column for a right-hand start: with 3 columns, child 0 lands in column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *rectChildren()[static_cast<size_t>(i)];
        if (axis == 0)
            SetChildAlongAxis(child, 0, start + (cell.x + spacing.x) * static_cast<float>(x), cell.x);
        else
            SetChildAlongAxis(child, 1, start + (cell.y + spacing.y) * static_cast<float>(y), cell.y);
    }
}

}  // namespace engine
