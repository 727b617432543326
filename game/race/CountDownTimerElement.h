// One sign of the countdown ("3", "2", "1", "GO"). Showing runs v from 0 to 1 and hiding from
// 1 to 0; each update sets the image's scale to (v, v, 0) and its alpha to v, and the image is
// switched off when hidden. Times are game seconds.
#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

class CountDownTimerElement : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;  // the Image on this object when not set

    void Awake() override;
    // A number: shown in 0.25 s (sine in), hidden in 0.5 s after 0.25 s (sine in).
    void AnimateCD();
    // GO: shown in 0.25 s, hidden in 0.3 s, both linear.
    void AnimateGO();
    void DisableElement();

private:
    void Animate(float showSeconds, float hideSeconds, float hideDelay, engine::Ease ease);
    void SetVisibility(float v);
};
