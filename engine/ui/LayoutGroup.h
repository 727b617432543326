// Base of the groups that place their children. Children are placed from the parent's
// top-left corner (their anchors are set there), in sibling order; inactive children and
// those whose LayoutElement ignores layout are skipped.
#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Text.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // What the group needs, padding included, as gathered by the last rebuild.
    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

    void CalculateLayoutInput(int axis) override;

protected:
    void AppendSettings(std::vector<float>& out) const override;
    // Children the group places, in order; refreshed before each horizontal gathering.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Offset from the top-left padding edge for content of `requiredSpaceWithoutPadding`,
    // following childAlignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the top (or left) edge, optionally with a size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // The group's own rectangle size on an axis.
    float rectSize(int axis) const;

    virtual void CalculateAxis(int axis) = 0;

private:
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
