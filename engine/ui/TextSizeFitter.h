// Grows its own rectangle with the player's text size (TextScale): a button, a badge or a box
// sized for its label keeps room for the label at every size, rather than the label shrinking
// back under best fit. Only an axis of fixed size (both anchors together) grows, around the
// pivot; an axis whose base size is 0 is left alone.
#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class TextSizeFitter : public LayoutController {
public:
    Vector2 baseSize;  // UI units at text size 100 %

    // Adds one to `rect`, its current size the base on the axes asked for.
    static TextSizeFitter& Add(RectTransform& rect, bool horizontal, bool vertical);

    // Sized while sizes are gathered too, so that a group around it places it at its new size
    // in the same rebuild.
    void CalculateLayoutInput(int axis) override { Fit(axis); }
    void SetLayout(int axis) override { Fit(axis); }
    bool controlsSelf() const override { return true; }

protected:
    void AppendSettings(std::vector<float>& out) const override;

private:
    void Fit(int axis);
};

}  // namespace engine
