/*
 * Resizes the object's own rectangle along one axis at a time, to the minimum or preferred size
 * that LayoutUtility reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::AppendSettings(std::vector<float>& out) const {
    out.push_back(static_cast<float>(horizontalFit));
    out.push_back(static_cast<float>(verticalFit));
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Returns before touching the rectangle, so an unconstrained axis keeps its current size while
    // the other one may still be fitted.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 size);
}

}  // namespace engine
