/*
 * Combines what an object's LayoutElement and LayoutGroup report along one axis, counting each
 * only while it is active and enabled. Results are raised from 0 with max, so a negative element
 * value never lowers them. Nothing is cached: each call looks the components up again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScale.h"

namespace engine {

namespace {
const LayoutElement* Element(const RectTransform& r) {
    auto* le = r.gameObject().GetComponent<LayoutElement>();
    return le && le->isActiveAndEnabled() ? le : nullptr;
}
const LayoutGroup* Group(const RectTransform& r) {
    auto* g = r.gameObject().GetComponent<LayoutGroup>();
    return g && g->isActiveAndEnabled() ? g : nullptr;
}
// Zero and negative values pass through unscaled. With the option on, a value of 40 at text scale
// 1.5 becomes 60.
float Grown(const LayoutElement& le, float v) {
    return le.scaleWithText && v > 0 ? TextScale::Apply(v) : v;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    float v = 0;
    if (auto* le = Element(rect)) v = std::max(v, Grown(*le, axis == 0 ? le->minWidth : le->minHeight));
    if (auto* g = Group(rect)) v = std::max(v, g->minSize(axis));
    return v;
}

// Starting from the min size keeps the order of the two: min 80 with preferred 50 reports 80.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float v = GetMinSize(rect, axis);
    if (auto* le = Element(rect))
        v = std::max(v, Grown(*le, axis == 0 ? le->preferredWidth : le->preferredHeight));
    if (auto* g = Group(rect)) v = std::max(v, g->preferredSize(axis));
    return v;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    float v = 0;
    // Flexible values skip Grown, so the text scale doesn't affect them.
    if (auto* le = Element(rect)) v = std::max(v, axis == 0 ? le->flexibleWidth : le->flexibleHeight);
    if (auto* g = Group(rect)) v = std::max(v, g->flexibleSize(axis));
    return v;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    if (!rect.gameObject().activeSelf()) return true;
    const LayoutElement* le = Element(rect);
    return le && le->ignoreLayout;
}

}  // namespace engine
