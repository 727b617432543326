/*
 * Starts one scale tween targeted at this component, and stops by killing tweens under both the
 * component and its transform.
 */
#include "game/frontend/PanelBounce.h"

#include "engine/core/GameObject.h"

void PanelBounce::Bounce() {
    engine::Tween::Scale(transform(), targetScale, animationTime)
        .SetEase(easeType)
        .SetLoops(loops, loopType)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetTarget(*this);
}

void PanelBounce::StopBouncing() {
    engine::Tween::Kill(*this);
    engine::Tween::Kill(transform());
}
