/*
 * Collects the children a group handles and turns offsets from the top-left corner into anchors,
 * sizes and anchored positions. A derived group's CalculateAxis works on that list and stores its
 * totals through SetLayoutInputForAxis, where the layout above can read them.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::CalculateLayoutInput(int axis) {
    // Only the horizontal pass refreshes the list and the vertical pass reuses it, so axis 0 must
    // be gathered first.
    if (axis == 0) {
        children_.clear();
        for (Transform* t : transform().children())
            if (auto* rt = t->gameObject().GetComponent<RectTransform>();
                rt && !LayoutUtility::IgnoresLayout(*rt))
                children_.push_back(rt);
    }
    CalculateAxis(axis);
}

void LayoutGroup::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom,
                           static_cast<float>(childAlignment)});
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::rectSize(int axis) const {
    const Rect r = rectTransform().rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The value indexes a grid of three columns: 5 gives column 2, so 1.0 horizontally, and row 1,
    // so 0.5 vertically.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    // Width 200, side paddings 10 and 20 and content 100 leave 70; at alignment 0.5 the content
    // starts at 10 + 35 = 45.
    const float surplus = rectSize(axis) - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const Rect r = child.rect();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? r.width : r.height);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 anchored = child.anchoredPosition();
    Vector2 sizeDelta = child.sizeDelta();
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        sizeDelta.x = size;
        anchored.x = pos + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        sizeDelta.y = size;
        // Local y points up, so distances from the top are negated: pos 10, size 40 and pivot 0.5
        // give -10 - 20 = -30.
        anchored.y = -pos - size * (1.0f - child.pivot.y);
    }
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

}  // namespace engine
