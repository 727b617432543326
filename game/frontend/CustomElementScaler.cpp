/*
 * Multiplies the element's existing scale by a ratio of aspect ratios, then clamps it; running it
 * twice would compound the factor.
 */
#include "game/frontend/CustomElementScaler.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"

void CustomElementScaler::Start() {
    const engine::CanvasScaler* scaler = GetComponentInParent<engine::CanvasScaler>();
    if (scaler == nullptr) {
        engine::Debug::LogError("CustomElementScaler need CanvasScaler to work");
        return;
    }
    const float referenceRatio = scaler->referenceResolution.x / scaler->referenceResolution.y;
    const float currentRatio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // For a 1920x1080 reference on a 2400x1080 screen this is 0.8, or 1.25 when inverted, which
    // the default maximum then cuts to 1 for an element of scale 1.
    const float factor = inverseScale ? currentRatio / referenceRatio : referenceRatio / currentRatio;

    const engine::Vector3 scale = transform().localScale();
    float x = scale.x * factor * multiplierScale.x;
    float y = scale.y * factor * multiplierScale.y;
    if (!ignoreMinScale) {
        x = std::max(x, minScale.x);
        y = std::max(y, minScale.y);
    }
    // Applied after the minimum, so the maximum wins if the two limits conflict.
    if (!ignoreMaxScale) {
        x = std::min(x, maxScale.x);
        y = std::min(y, maxScale.y);
    }
    transform().SetLocalScale(engine::Vector3(x, y, 0.0f));
}
