// Children in cells of one size. The number of columns (or rows) is fixed by
// constraintCount, or with a flexible constraint, as many as fit the group's width
// (height). Cells fill along startAxis first, from startCorner.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints, at least 1
    bool scaleWithText = false;  // cellSize is at text size 100 %: cells grow with TextScale

    // The cells' size as laid out.
    Vector2 CellSize() const;

    void SetLayout(int axis) override;

protected:
    void CalculateAxis(int axis) override;
    void AppendSettings(std::vector<float>& out) const override;
};

}  // namespace engine
