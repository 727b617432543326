// A row or a column of children. Along the main axis each child gets its min size, up to
// its preferred size as space allows, plus a share of what is left by flexible size; across
// it a child fills the inner size (up to preferred unless flexible). With control of the
// child size off, a child keeps its own size and is only moved.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;  // between neighbours along the main axis
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Treat every child as flexible (at least 1) on that axis.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalculateAxis(int axis) override;
    void AppendSettings(std::vector<float>& out) const override;

private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;
};

}  // namespace engine
