// What an element reports to the layout around it, per axis (0 width, 1 height): the
// larger of its LayoutElement's value and the nested layout group's, 0 when neither has
// one. Preferred is never below min.
#pragma once

namespace engine {

class RectTransform;

struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // An element a group leaves alone: inactive, or its LayoutElement ignores layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
