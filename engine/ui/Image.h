// A sprite (or a plain colour block without one) filling its rectangle, optionally cut by a
// fill amount: a radial fill for dials and timers, a linear one for bars.
#pragma once
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    // Shown instead of sprite while set (buttons' sprite swap uses it).
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;       // radial: 0 bottom, 1 right, 2 top, 3 left; linear: 0 left/bottom
    float fillAmount = 1.0f;  // 0..1 of the fill shown (Filled only); drawn clamped
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, keeping its shape

    const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }

    // Sizes the rectangle to the sprite's pixel size at the canvas' reference pixels per
    // unit; anchors collapse onto anchorMin. Nothing happens without a sprite.
    void SetNativeSize();
    // The local rectangle the sprite is drawn into (the whole rect, or the aspect-fitted
    // part of it placed by the pivot).
    Rect DrawRect();
};

}  // namespace engine
