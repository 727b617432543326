/*
 * Turns a screen size into one scale factor from its ratios to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Guards the divisions below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // A 2560x1080 screen against 1920x1080 gives ratios 1.33 and 1: Expand takes 1, Shrink
        // 1.33.
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms keeps a 2x-wider and a 2x-taller screen symmetric.
    const float w = Mathf::Clamp01(matchWidthOrHeight);
    // Ratios 2 and 0.5 at w 0.5 have logarithms 1 and -1, which blend to 0 and a scale of 1.
    return std::exp2(std::log2(sx) * (1.0f - w) + std::log2(sy) * w);
}

}  // namespace engine
