/*
 * Sizes a rectangle from a stored base size times the text scale. Because Fit starts from the base
 * and not from the current size, running it in both layout steps doesn't compound the growth.
 */
#include "engine/ui/TextSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScale.h"

namespace engine {

TextSizeFitter& TextSizeFitter::Add(RectTransform& rect, bool horizontal, bool vertical) {
    auto& fitter = rect.gameObject().AddComponent<TextSizeFitter>();
    const Rect r = rect.rect();
    // The current size counts as the one at scale 1: a width of 100 added at scale 1.5 becomes 150
    // at the next fit.
    fitter.baseSize = {horizontal ? r.width : 0.0f, vertical ? r.height : 0.0f};
    return fitter;
}

void TextSizeFitter::AppendSettings(std::vector<float>& out) const {
    // Includes the text scale, so a change of it shows in the settings even when baseSize stays
    // the same.
    out.insert(out.end(), {baseSize.x, baseSize.y, TextScale::Get()});
}

void TextSizeFitter::Fit(int axis) {
    const float base = axis == 0 ? baseSize.x : baseSize.y;
    RectTransform& rt = rectTransform();
    const float anchorMin = axis == 0 ? rt.anchorMin.x : rt.anchorMin.y;
    const float anchorMax = axis == 0 ? rt.anchorMax.x : rt.anchorMax.y;
    // With the anchors apart, sizeDelta is not the size, so the comparison below would not hold.
    if (base <= 0 || anchorMin != anchorMax) return;
    const float size = TextScale::Apply(base);
    const Vector2 delta = rt.sizeDelta();
    if ((axis == 0 ? delta.x : delta.y) != size)
        rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                     size);
}

}  // namespace engine
