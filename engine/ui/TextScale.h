// The player's text size: one factor for every UI text of the run. Where a text is laid out
// (drawn, measured, its caret placed), its font size, best-fit limits and <size> tags are
// multiplied by it; boxes that hold text grow with it through LayoutElement::scaleWithText
// and TextSizeFitter. Changing it re-lays every layout that depends on it at the next
// layout pass, so a screen follows at once. 1 without a runtime.
#pragma once

namespace engine {

struct TextScale {
    static float Get();
    // Clamped to 0.5…3.
    static void Set(float scale);
    // `size` (UI units) at the current scale, rounded to a whole size, never below 1.
    static int Apply(int size);
    static float Apply(float size);
};

}  // namespace engine
