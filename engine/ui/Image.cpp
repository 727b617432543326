/*
 * Fits the rectangle to the sprite, or the sprite to the rectangle; both work from activeSprite(),
 * so an override counts in each.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    const auto& s = activeSprite();
    if (!s || s->pixelsPerUnit() <= 0) return;
    const Canvas* c = canvas();
    // A sprite 64 pixels wide at 50 pixels per unit, with a canvas reference of 100, becomes 128
    // wide.
    const float unitsPerPixel = (c ? c->referencePixelsPerUnit : 100.0f) / s->pixelsPerUnit();
    RectTransform& rt = rectTransform();
    rt.anchorMax = rt.anchorMin;
    rt.SetSizeDelta(s->rect().size() * unitsPerPixel);
}

Rect Image::DrawRect() {
    RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    const auto& s = activeSprite();
    if (!preserveAspect || !s || s->rect().height <= 0 || r.height == 0) return r;
    const float spriteRatio = s->rect().width / s->rect().height;
    const float rectRatio = r.width / r.height;
    // A 2:1 sprite in a 100 x 100 rectangle shrinks to 100 x 50, and pivot.y = 0.5 raises it by
    // 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * rt.pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * rt.pivot.x;
        r.width = w;
    }
    return r;
}

}  // namespace engine
