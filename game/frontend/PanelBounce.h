// A looping scale pulse: Bounce() tweens the object's scale to targetScale with the chosen
// loop kind; StopBouncing() ends it.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class PanelBounce : public engine::Behaviour {
public:
    engine::Vector3 targetScale{1.0f, 1.0f, 1.0f};
    float animationTime = 0.5f;  // seconds per loop
    engine::Ease easeType = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::Yoyo;
    int loops = -1;  // -1 repeats until StopBouncing
    bool ignoreTimeScale = false;

    void Bounce();
    void StopBouncing();
};
