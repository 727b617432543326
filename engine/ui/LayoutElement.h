// Sizes an element asks of the layout group it sits in. A negative value means "not set":
// the group then falls back to what a nested layout group on the element reports, or 0.
// Flexible sizes are shares of the space left once every preferred size is met.
// Read them through LayoutUtility, which applies scaleWithText.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;  // true: the group leaves this element where it is
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    // The min and preferred sizes are at text size 100 %: they grow with the player's text
    // size (TextScale), for rows and cells that hold text.
    bool scaleWithText = false;
};

}  // namespace engine
