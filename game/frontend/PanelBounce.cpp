/*
 * Starts and ends a looping scale tween on its own transform, or starts none when reduced motion
 * is on.
 */
#include "game/frontend/PanelBounce.h"

#include "engine/core/GameObject.h"
#include "game/core/AccessibilitySettings.h"

void PanelBounce::Bounce() {
    if (AccessibilitySettings::ReduceMotion()) return;  // the panel stays still at its scale
    engine::Tween::Scale(transform(), targetScale, animationTime)
        .SetEase(easeType)
        .SetLoops(loops, loopType)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetTarget(*this);
}

void PanelBounce::StopBouncing() {
    engine::Tween::Kill(*this);
    // Also ends scale tweens that other code keyed to the transform.
    engine::Tween::Kill(transform());
}
