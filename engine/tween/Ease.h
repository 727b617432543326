// Easing curves: map a tween's linear progress t in 0..1 to the eased progress. Every curve
// gives exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic overshoot in between.
#pragma once
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

namespace Easing {
// Eased progress for t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);
}  // namespace Easing

}  // namespace engine
