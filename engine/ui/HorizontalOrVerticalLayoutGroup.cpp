/*
 * Sizes and places children in a single line, with axis 0 for widths and axis 1 for heights.
 * CalculateAxis combines the children's min, preferred and flexible sizes and hands the totals to
 * the base. SetLayout divides the rectangle's real size with the help of those totals, so they
 * must have been calculated for the same axis before. Both take their numbers per child from
 * ChildSizes, which keeps measuring and placing in step.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {spacing, childControlWidth ? 1.0f : 0.0f, childControlHeight ? 1.0f : 0.0f,
                           childForceExpandWidth ? 1.0f : 0.0f, childForceExpandHeight ? 1.0f : 0.0f});
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        const Rect r = child.rect();
        min = preferred = axis == 0 ? r.width : r.height;
        flexible = 0;
    }
    // This holds for uncontrolled children too: their slot grows while they keep their own size
    // inside it.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAxis(int axis) {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True when this axis runs across the line: widths in a column, heights in a row.
    const bool across = vertical_ != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!across && !rectChildren().empty()) {
        // The loop added a gap for each child, but n children have only n - 1 gaps between them.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = rectSize(axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = vertical_ != (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);

    if (across) {
        const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // An inflexible child stops at preferred: inner 200, min 50, preferred 120 gives 120.
            // Min wins over a smaller inner size, so the child may then overflow the padding.
            const float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const Rect r = child->rect();
                const float own = axis == 0 ? r.width : r.height;
                // Alignment shares out the slack: a child of 60 in a slot of 100 at alignment 0.5
                // moves in by 20.
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    const float surplus = size - preferredSize(axis);
    // Space beyond preferred goes to the children by flexible weight: 300 against a preferred 200
    // with a flexible total of 2 gives 50 per unit. When nothing is flexible, the whole line is
    // shifted by the alignment instead.
    if (surplus > 0) {
        if (flexibleSize(axis) == 0)
            pos = GetStartOffset(axis, preferredSize(axis) - (axis == 0 ? padding.horizontal()
                                                                        : padding.vertical()));
        else
            perFlexible = surplus / flexibleSize(axis);
    }
    // Between the min and preferred totals, the children grow by the same fraction: size 150 with
    // totals 100 and 200 gives 0.5. Equal totals leave it at 0 and avoid a division by zero.
    float minToPreferred = 0;
    if (minSize(axis) != preferredSize(axis))
        minToPreferred = Mathf::Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));

    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const Rect r = child->rect();
            const float own = axis == 0 ? r.width : r.height;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
