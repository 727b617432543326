// The player's text size: one factor for every UI text of the run. Where a text is laid out
// (drawn, measured, its caret placed), its font size, best-fit limits and <size> tags are
// multiplied by it; boxes that hold text grow with it through LayoutElement::scaleWithText
// and TextSizeFitter. Changing it re-lays every layout that depends on it at the next
// layout pass, so a screen follows at once; what lays itself out in its own code listens to
// `changed`. 1 without a runtime.
#pragma once
#include "engine/core/Event.h"

namespace engine {

struct TextScale {
    static float Get();
    // Clamped to 0.5…3.
    static void Set(float scale);
    // Raised by Set when the scale becomes another one (per runtime).
    static Event<>& changed();
    // `size` (UI units) at the current scale, rounded to a whole size, never below 1.
    static int Apply(int size);
    static float Apply(float size);
};

}  // namespace engine
